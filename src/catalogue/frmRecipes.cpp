#include "catalogue/frmRecipes.h"

#include "catalogue/CatalogueControls.h"
#include "catalogue/FoodCopy.h"
#include "catalogue/RecipeOrder.h"
#include "catalogue/RecipeSetup.h"
#include "catalogue/RecipeTotals.h"
#include "core/DesktopHelpers.h"
#include "core/GridLeave.h"
#include "core/HeldClose.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/SaveError.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/Modal.h"
#include "platform/Transaction.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QPalette>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace catalogue {
namespace {

const QString RecipesSql = QStringLiteral(
    "SELECT meals_list.* FROM meals_list WHERE (((meals_list.RecordTypeID)=0) AND ((meals_list.MealID) <> 0)) "
    "ORDER BY meals_list.MealDesc;");
const QString IngredientsSql = QStringLiteral(
    "SELECT recipe_detail.RecipeID, recipe_detail.MealID, meals_list.MealDesc, recipe_detail.Servings "
    "FROM meals_list INNER JOIN recipe_detail ON meals_list.MealID = recipe_detail.MealID "
    "WHERE recipe_detail.RecipeID=?;");
const QString FoodsSql = QStringLiteral(
    "SELECT meals_list.* FROM meals_list WHERE (((meals_list.RecordTypeID)<>0) AND ((meals_list.RecordTypeID) <> 3)) "
    "ORDER BY meals_list.MealDesc;");

qint64 currentId(platform::DataSource* source)
{
    return source->recordset().field(QStringLiteral("MealID")).toLongLong();
}

} // namespace

frmRecipes::frmRecipes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRecipes"));
    setWindowTitle(tr("Recipe Setup"));
    buildControls();
    Form_Load();
}

void frmRecipes::wireControls()
{
    cboRecipes->events().click = [this] { cboRecipes_Click(); };
    connect(cmdNewRecipe, &QPushButton::clicked, this, &frmRecipes::cmdNewRecipe_Click);
    connect(cmdCopyRecipe, &QPushButton::clicked, this, &frmRecipes::cmdCopyRecipe_Click);
    connect(cmdDeleteRecipe, &QPushButton::clicked, this, &frmRecipes::cmdDeleteRecipe_Click);
    connect(cmdNewRecipeDetail, &QPushButton::clicked, this, &frmRecipes::cmdNewRecipeDetail_Click);
    connect(cmdDeleteRecipeDetail, &QPushButton::clicked, this, &frmRecipes::cmdDeleteRecipeDetail_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdHelp, &QPushButton::clicked, this, &frmRecipes::cmdHelp_Click);
    platform::GridEvents& events = grdRecipeDetail->events();
    events.afterDelete = [this] { CalcRecipeTotals(); };
    events.error = [this](platform::GridError error, const QString& description) {
        core::ShowRefusedCell(*grdRecipeDetail, error, description);
        CellRefused = true;
    };
    core::storeRowOnLeavingGrid(grdRecipeDetail);
    events.mouseMove = [this](int button, int, double x, double y) { addDraggedRow(*grdRecipeDetail, button, x, y); };
    events.rowColChange = [this](auto, int) {
        if (grdRecipeDetail->col() == 0)
            return;
        platform::GridActiveCell cell = grdRecipeDetail->activeCell();
        cell.setSelStart(0);
        cell.setSelLength(int(cell.text().size()));
    };
    events.scroll = [this](int&) { grdRecipeDetail->setCol(DummyColumn); };
}

void frmRecipes::Form_Load()
{
    const QColor color = units::toQColor(units::OleColor(core::mainState().BackColor));
    grdRecipeDetail->setBackColor(units::OleColor(core::mainState().BackColor));
    for (QFrame* frame : {pnlButtons, pnlTools1}) {
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, color);
        frame->setPalette(palette);
        frame->setAutoFillBackground(true);
    }
    const journal::NutrientModel& model = journal::nutrientModel();
    for (int i = 1; i <= journal::SelectedNutrientSlots; ++i) {
        const int n = model.SelectedNutrients[i].NutrientID;
        if (n == 0)
            lblNut[i]->setText(QString());
        else if (journal::isCustomNutrient(n))
            lblNut[i]->setText(model.SelectedNutrients[i].NutDescription + QStringLiteral(":"));
        else
            lblNut[i]->setText(QStringLiteral("%1 (%2):").arg(model.SelectedNutrients[i].NutDescription,
                                                              model.NutrientInfo[n].NutUoMShort));
    }
    core::CenterForm(this);
    openSources();
    connect(&core::dataChanges(), &core::DataChanges::changed, this, &frmRecipes::followDataChange);
    Loaded = true;
}

void frmRecipes::openSources()
{
    datRecipes = new platform::DataSource(core::MainDB(), this);
    datRecipes->setObjectName(QStringLiteral("datRecipes"));
    datRecipes->setRecordSource(RecipesSql);
    datRecipes->bind(txtRecipeName, QStringLiteral("MealDesc"));
    datRecipes->bind(txtServings, QStringLiteral("Amount"));
    // After the binding, so that this window sees the box left first: a text the box does not keep
    // becomes "1" before the binding writes it.
    txtServings->installEventFilter(this);
    core::ReportFailedWrites(datRecipes);
    datRecipeNames = new platform::DataSource(core::MainDB(), this);
    datRecipeNames->setReadOnly(true);
    datRecipeNames->setRecordSource(RecipesSql);
    cboRecipes->setDataSource(datRecipeNames);
    datRecipeDetail = new platform::DataSource(core::MainDB(), this);
    datRecipeDetail->setObjectName(QStringLiteral("datRecipeDetail"));
    datRecipeDetail->setUpdateTable(QStringLiteral("recipe_detail"), {QStringLiteral("RecipeID"), QStringLiteral("MealID")});
    datRecipeDetail->setRecordSource(IngredientsSql, {1});
    grdRecipeDetail->setDataSource(datRecipeDetail);
    // A recipe's name, servings or ingredient stored brings the serving rows along in the same
    // transaction, whichever door stored it (a box or a row left, a deletion, the window's close).
    for (platform::DataSource* source : {datRecipes, datRecipeDetail})
        source->recordset().setAlongWithWrites(RecalcServingRowsOfMainDB);
    datMealsList = new platform::DataSource(core::MainDB(), this);
    datMealsList->setObjectName(QStringLiteral("datMealsList"));
    datMealsList->setReadOnly(true);
    datMealsList->setRecordSource(FoodsSql);
    // After every binding, so that a close refused here (Alt+F4, the close box) stays refused.
    installEventFilter(this);
    // A renamed recipe shows under its new name in the list once its row is written.
    connect(&datRecipes->recordset(), &platform::Recordset::rowChanged, this, &frmRecipes::refreshRecipeList,
            Qt::QueuedConnection);
    for (platform::DataSource* source : {datRecipes, datRecipeNames, datRecipeDetail, datMealsList}) {
        if (source->refresh())
            continue;
        // SQLite's own words go to the log only.
        const QString description = source->lastError().text();
        platform::Modal::messageBox(tr("An error occurred while loading your Recipe information."),
                                    platform::Buttons::Ok, platform::Icon::Critical, tr("Error Loading Setup Info"));
        core::LogError(ModuleName, QStringLiteral("Form_Load"), description);
    }
    cboRecipes->refresh();
}

void frmRecipes::followDataChange(core::DataChange change)
{
    if (change == core::DataChange::Catalogue)
        datMealsList->refresh();
}

void frmRecipes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!Activated)
        Form_Activate();
}

// The first activation shows the first recipe by name; later ones (after the picker or the add
// dialog closed) change nothing.
void frmRecipes::Form_Activate()
{
    if (datRecipes->recordset().recordCount() == 0) {
        cboRecipes->setText(tr("(Click <New> to create a new recipe)"));
        enableRecipeBoxes(false);
    } else {
        chooseCurrentRecipe();
    }
    core::mainState().RecipesOpen = true;
    Activated = true;
}

void frmRecipes::refreshRecipeList()
{
    const QVariant chosen = cboRecipes->value();
    datRecipeNames->refresh();
    cboRecipes->refresh();
    cboRecipes->setValue(chosen);
}

void frmRecipes::chooseRecipe(qint64 mealId)
{
    cboRecipes->setValue(mealId);
    cboRecipes_Click();
}

void frmRecipes::chooseCurrentRecipe() { chooseRecipe(currentId(datRecipes)); }

// The window follows its list. What was typed for the recipe shown is stored first; when it cannot
// be (told), the list goes back to that recipe, which keeps what was typed for another try.
void frmRecipes::cboRecipes_Click()
{
    platform::Recordset& recipes = datRecipes->recordset();
    if (recipes.recordCount() == 0)
        return;
    if (recipes.hasCurrent() && !writeTyped()) {
        cboRecipes->setValue(currentId(datRecipes));
        return;
    }
    const QVariant chosen = cboRecipes->value();
    recipes.findFirst(QStringLiteral("MealID = ?"), {chosen});
    enableRecipeBoxes(true);
    datRecipeDetail->setRecordSource(IngredientsSql, {chosen});
    datRecipeDetail->refresh();
    grdRecipeDetail->setCol(DummyColumn);
    CalcRecipeTotals();
    grdRecipeDetail->selBookmarks().removeAll();
}

// No recipe, nothing to type a name or servings for: text there could never be stored.
void frmRecipes::enableRecipeBoxes(bool enabled)
{
    txtRecipeName->setEnabled(enabled);
    txtServings->setEnabled(enabled);
}

// The last recipe is gone: the hint in the list, an empty ingredient list, "---" in every panel
// and no servings note.
void frmRecipes::showNoRecipe()
{
    cboRecipes->setValue(QVariant());
    cboRecipes->setText(tr("(Click <New> to create a new recipe)"));
    datRecipeDetail->setRecordSource(IngredientsSql, {0});
    datRecipeDetail->refresh();
    for (int i = 1; i <= journal::SelectedNutrientSlots; ++i)
        pnlNut[i]->setText(QStringLiteral("---"));
    // No recipe, no servings to speak of.
    lblNutrientTotals2->clear();
    enableRecipeBoxes(false);
}

// What was typed for the recipe shown is stored first: refused, New is held back and says why.
void frmRecipes::cmdNewRecipe_Click()
{
    if (!writeTyped())
        return;
    core::pendingHooks().AddRec(this, QStringLiteral("datRecipes"));
    refreshRecipeList();
    if (datRecipes->recordset().hasCurrent())
        chooseCurrentRecipe();
}

// What was typed is stored first: a copy is made of the recipe as stored, and none when what was
// typed could not be stored (told).
void frmRecipes::cmdCopyRecipe_Click()
{
    const core::AskedByUser asked; // held back, the copy says why
    if (!datRecipes->recordset().hasCurrent() || !datRecipes->updateRecord())
        return;
    const qint64 old = currentId(datRecipes);
    const QString name = datRecipes->recordset().field(QStringLiteral("MealDesc")).toString();
    if (platform::Modal::messageBox(tr("Make a duplicate copy of the following recipe: ") + name + QStringLiteral("?"),
                                    platform::Buttons::YesNo, platform::Icon::Question,
                                    tr("Copy Selected Recipe?")) != platform::Answer::Yes)
        return;
    core::UserSave save({ModuleName, QStringLiteral("cmdCopyRecipe_Click")});
    platform::DbError error;
    const std::optional<qint64> copy = copyRecipe(core::MainDB(), old, &error);
    if (!copy) {
        // The copy's ingredients are the recipe's: a recipe that went takes them along, a food
        // that went is named by them.
        QVariantMap values{{QStringLiteral("RecipeID"), old}};
        if (const std::optional<qint64> food = goneIngredient(core::MainDB(), old))
            values.insert(QStringLiteral("MealID"), *food);
        // What was typed was stored before the copy: nothing typed waits for a second try.
        save.refuse(error, core::refusedRow(core::rowName(QDate(), tr("Copy of ") + name),
                                            core::rowRefusal(QStringLiteral("recipe_detail"), error, values)));
        return;
    }
    datRecipes->refresh();
    datRecipes->recordset().findFirst(QStringLiteral("MealID = ?"), {*copy});
    refreshRecipeList();
    chooseRecipe(*copy);
}

void frmRecipes::cmdDeleteRecipe_Click()
{
    if (!datRecipes->recordset().hasCurrent())
        return;
    if (platform::Modal::messageBox(tr("When you delete this recipe, any journal entries containing this recipe will "
                                       "also be deleted.  Are you sure you want to continue?"),
                                    platform::Buttons::YesNo, platform::Icon::Question,
                                    tr("Warning: Delete Recipe?")) != platform::Answer::Yes)
        return;
    core::UserSave save({ModuleName, QStringLiteral("cmdDeleteRecipe_Click")});
    platform::DbError error;
    if (!deleteRecipe(core::MainDB(), currentId(datRecipes), &error)) {
        save.refuse(error, core::deleteFailureReason(error));
        return;
    }
    // The journal rows of the recipe went with it.
    core::announceDataChange(core::DataChange::Catalogue);
    datRecipes->refresh();
    refreshRecipeList();
    if (datRecipes->recordset().recordCount() == 0)
        showNoRecipe();
    else
        chooseCurrentRecipe();
}

void frmRecipes::cmdNewRecipeDetail_Click()
{
    if (!writeTyped())
        return;
    core::pendingHooks().AddRec(this, QStringLiteral("datRecipeDetail"));
}

void frmRecipes::cmdDeleteRecipeDetail_Click()
{
    if (datRecipeDetail->recordset().recordCount() == 0)
        return;
    if (grdRecipeDetail->selBookmarks().count() < 1)
        grdRecipeDetail->selBookmarks().add(grdRecipeDetail->bookmark());
    grdRecipeDetail->deleteSelected();
    CalcRecipeTotals();
}

void frmRecipes::cmdHelp_Click() { core::ShowHelp(this, false, HelpTopic); }

// Another window or a pop-up taking the focus leaves the box as typed, as the binding does. The
// close box and Alt+F4 store what is typed first, as OK does; refused or failed, the window stays.
bool frmRecipes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Close && Loaded && !storeBeforeClose()) {
        event->ignore();
        return true;
    }
    if (watched == txtServings && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtServings_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void frmRecipes::txtServings_LostFocus()
{
    if (!datRecipes->recordset().hasCurrent())
        return; // the box goes with the last recipe
    const QString kept = keptServings(txtServings->text());
    if (kept != txtServings->text())
        txtServings->setText(kept);
    CalcRecipeTotals();
}

// One serving's share of each displayed nutrient, from the whole recipe's sums.
void frmRecipes::CalcRecipeTotals()
{
    std::optional<RecipeSums> sums;
    if (datRecipes->recordset().hasCurrent()) {
        QString error;
        sums = recipeSums(core::MainDB(), currentId(datRecipes), &error);
        if (!error.isEmpty())
            core::LogError(ModuleName, QStringLiteral("CalcRecipeTotals"), error);
    }
    const std::array<QString, 11> texts = recipePanelTexts(sums, txtServings->text(), journal::nutrientModel());
    for (int i = 1; i <= journal::SelectedNutrientSlots; ++i)
        pnlNut[i]->setText(texts[i]);
    lblNutrientTotals2->setText(servingsNote(txtServings->text()));
}

// A closing that takes no focus (Escape, the close box) leaves the servings box here.
bool frmRecipes::writeTyped()
{
    const core::AskedByUser asked; // held back, the door says why
    if (txtServings->hasFocus())
        txtServings_LostFocus();
    CellRefused = false;
    return datRecipes->updateRecord() && grdRecipeDetail->writePendingEdits() && !CellRefused;
}

// The name, servings and ingredient row typed and every recipe's serving row, worked out again
// from its ingredients, are stored as one unit: a crash leaves all of it or none. When the serving
// rows cannot be stored, nothing is: the user is told and the boxes show what was typed again.
bool frmRecipes::storeAsOneUnit()
{
    core::UserSave save({ModuleName, QStringLiteral("SaveRecipe")});
    const TypedIngredient ingredient = typedIngredient();
    std::optional<bool> typedWritten; // none: the unit could not begin
    const bool stored = save.store(core::MainDB(), [this, &typedWritten] {
        typedWritten = writeTyped();
        return *typedWritten && RecalcRecipes();
    });
    // What was written and then undone is typed once more.
    if (!stored && typedWritten == true)
        showTypedAgain(ingredient);
    return stored;
}

frmRecipes::TypedIngredient frmRecipes::typedIngredient() const
{
    TypedIngredient typed;
    if (!grdRecipeDetail->hasPendingEdits() || !datRecipeDetail->recordset().hasCurrent())
        return typed;
    typed.mealId = datRecipeDetail->recordset().field(QStringLiteral("MealID"));
    for (int column = 0; column < grdRecipeDetail->columns().count(); ++column) {
        if (grdRecipeDetail->isCellPending(column))
            typed.cells.append({column, grdRecipeDetail->column(column).text()});
    }
    return typed;
}

// The sources read what the file holds again; the recipe's name and servings and the ingredient
// row's cells, written and then undone, become what is typed once more, on their own row.
void frmRecipes::showTypedAgain(const TypedIngredient& ingredient)
{
    const qint64 recipe = currentId(datRecipes);
    const QString name = txtRecipeName->text();
    const QString servings = txtServings->text();
    datRecipes->refresh();
    datRecipes->recordset().findFirst(QStringLiteral("MealID = ?"), {recipe});
    datRecipeDetail->refresh();
    if (!datRecipes->recordset().hasCurrent())
        return;
    txtRecipeName->setText(name);
    txtServings->setText(servings);
    platform::Recordset& ingredients = datRecipeDetail->recordset();
    if (ingredient.cells.isEmpty() || !ingredients.findFirst(QStringLiteral("MealID = ?"), {ingredient.mealId}) ||
        ingredients.noMatch())
        return;
    for (const auto& [column, text] : ingredient.cells)
        grdRecipeDetail->column(column).setText(text);
}

// What is typed is written before any close; when it cannot be, the user chooses (core/HeldClose.h).
bool frmRecipes::storeBeforeClose()
{
    core::HeldEntry held;
    held.store = [this] { return storeAsOneUnit(); };
    held.what = [this] {
        const platform::Recordset& recipes = datRecipes->recordset();
        return recipes.hasCurrent()
                   ? tr("what you typed for the recipe \"%1\"").arg(recipes.field(QStringLiteral("MealDesc")).toString())
                   : core::typedIn(this);
    };
    held.drop = [this] {
        datRecipes->cancelUpdate();
        datRecipeDetail->cancelUpdate();
    };
    return core::storeBeforeClose(held, windowTitle());
}

// However the window closes: what was typed and the recipes' serving rows are stored as one unit,
// then the open windows show them. A text refused keeps the window open with what was typed; a
// store that failed is asked about.
void frmRecipes::done(int result)
{
    if (Loaded) {
        if (!storeBeforeClose())
            return;
        Loaded = false;
        core::mainState().RecipesOpen = false;
        core::announceDataChange(core::DataChange::Catalogue);
        // What was typed is stored; a recipe that contains itself kept its serving row.
        tellRecipesContainingThemselves();
    }
    QDialog::done(result);
}

} // namespace catalogue
