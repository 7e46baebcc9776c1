#include "catalogue/frmAddMeal.h"

#include "catalogue/CatalogueControls.h"

#include "catalogue/FoodSearch.h"
#include "core/DataChanges.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/WindowHelpers.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "units/Colors.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace catalogue {
namespace {

void logError(const QString& procedure, const QString& description)
{
    core::LogError(QStringLiteral("frmAddMeal"), procedure, description);
}

// A servings text the picker can use: a number of 0 or more.
bool usableServings(const QString& text)
{
    const std::optional<double> number = units::parseNumber(text);
    return number && *number >= 0;
}

// The rows of an earlier search go. An empty table is left alone: deleting nothing would still
// commit, and wait for the disk, at every opening.
void clearPreviousSearch()
{
    platform::Database& db = core::MainDB();
    const QVariant any = db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM temp_meals_search);"));
    if (any.isValid() && !any.toBool())
        return;
    if (!db.execute(QStringLiteral("DELETE FROM temp_meals_search;")))
        logError(QStringLiteral("Form_Load"), db.lastError().message);
}

} // namespace

frmAddMeal::frmAddMeal(FoodPickerLink& link, const FoodPickerSetup& setup, QWidget* parent)
    : QDialog(parent), link_(link), setup_(setup)
{
    buildControls();
    applySetup(setup);
    Form_Load();
}

frmAddMeal::~frmAddMeal() = default;

void frmAddMeal::Form_Load()
{
    const units::OleColor color = units::OleColor(core::mainState().BackColor);
    grdMealsList->setBackColorOdd(color);
    grdMealsSearch->setBackColorOdd(color);
    QPalette palette = pnlServings->palette();
    palette.setColor(QPalette::Window, units::toQColor(color));
    pnlServings->setPalette(palette);
    pnlServingsClose->setPalette(palette);
    core::CenterForm(this);
    // The New Food button of the multi-profile edition's login mode: the administrator's only.
    if (core::mainState().CrewLoginMode)
        cmdNewMeal->setEnabled(core::mainState().CurrentPersonID == QLatin1String("1"));
    link_.setAddRecCancelled(true);
    clearPreviousSearch();
    fillMealTypes();
    fillRecordTypes();
    fillMealGroups();
    fillSortList();
    datMealsSearch->setRecordSource(foodSearchSource());
    connectGrid(0);
    connectGrid(1);
    grdMealsList->initColumnProps();
    grdMealsSearch->initColumnProps();
    datMealsSearch->refresh();
}

void frmAddMeal::applySetup(const FoodPickerSetup& setup)
{
    if (!setup.caption.isEmpty())
        setWindowTitle(setup.caption);
    if (!setup.header.isEmpty())
        lblHeader->setText(setup.header);
    txtDate->setText(setup.date.isValid() ? units::shortDate(setup.date) : QString());
    txtDate->setEnabled(setup.dateEnabled);
    cmdDate->setEnabled(setup.dateEnabled);
    txtServ[0]->setText(setup.servings);
    txtServ[1]->setText(setup.servings);
    if (!setup.forRecipe)
        return;
    for (QWidget* hidden : std::initializer_list<QWidget*>{lblDate, txtDate, cmdDate, SSPanel1, cboMealType, SSPanel7, SSPanel8})
        hidden->hide();
    lblHeader->setGeometry(SSTab1->x(), lblHeader->y(), SSTab1->width(), lblHeader->height());
    const QString tip = tr("Click here to add this item to your Recipe");
    cmdSelectFood[0]->setToolTip(tip);
    cmdSelectFood[1]->setToolTip(tip);
}

void frmAddMeal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FormActivated)
        Form_Activate();
}

void frmAddMeal::Form_Activate()
{
    datMealsList->recordset().moveFirst();
    FormActivated = true;
    BuildFoodListQuery();
    grdMealsList->selBookmarks().removeAll();
    const bool browsing = listKind() == AllFoodLists || listKind() == PreLoadedFoods;
    if (browsing && mealGroup() == AllFoodGroups && sortKey() == SortByDescription)
        pshAplha_Click(0);
}

void frmAddMeal::done(int result)
{
    FormActivated = false;
    core::options().LastRecordTypeMeals = listKind();
    QDialog::done(result);
}

bool frmAddMeal::eventFilter(QObject* watched, QEvent* event)
{
    for (int index = 0; index < 2; ++index) {
        if (watched == txtServ[index] && event->type() == QEvent::FocusOut)
            servingsLostFocus(index);
    }
    if (watched == txtFind && searchOnEnter(event, txtFind, [this] { cmdFindFirst_Click(); }))
        return true;
    // Reached by any key (Tab, Shift+Tab, a window coming back), a grid puts the row controls
    // beside its current row as a key release on it does. A click places them itself.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        for (int index = 0; index < 2; ++index) {
            if (watched == gridOf(index))
                showRowDescription(index);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAddMeal::servingsLostFocus(int index)
{
    if (!usableServings(txtServ[index]->text()))
        txtServ[index]->setText(QStringLiteral("1"));
}

bool frmAddMeal::AddRecValidate()
{
    if (txtDate->isVisibleTo(this) && !units::parseDate(txtDate->text()).isValid()) {
        refuseEntry(txtDate, tr("Please choose or enter a valid date for this food or meal."), tr("Invalid Date"));
        return false;
    }
    if (const int tab = SSTab1->currentIndex(); !usableServings(txtServ[tab]->text())) {
        refuseServings(tab);
        return false;
    }
    return true;
}

void frmAddMeal::refuseServings(int tab)
{
    refuseEntry(txtServ[tab], tr("Please enter a number of servings for this food.  The default number of servings is 1."),
                tr("Invalid Number of Servings"));
}

// Nothing is added without a word: the user is sent to the list to choose a food.
void frmAddMeal::refuseNoFoodChosen(int tab)
{
    platform::DataGrid* grid = gridOf(tab);
    const bool found = bindingOf(tab)->recordset().recordCount() > 0;
    grid->setFocus();
    platform::Modal::messageBox(found ? tr("Please choose a food from the list first: click it, or move onto it with the arrow keys.")
                                      : tr("There is no food in the list to add."),
                                platform::Buttons::Ok, platform::Icon::Exclamation, tr("No Food Chosen"));
}

void frmAddMeal::refuseEntry(QWidget* box, const QString& text, const QString& title)
{
    box->setFocus();
    platform::Modal::messageBox(text, platform::Buttons::Ok, platform::Icon::Critical, title);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
}

void frmAddMeal::cmdNewMeal_Click()
{
    const int kind = listKind();
    if (kind == PreLoadedFoods || kind == MyRecipes || kind == RecentFoods) {
        cboRecordTypeMeals->setCurrentIndex(cboRecordTypeMeals->findData(QString::number(MyFoods)));
        followListKind();
        BuildFoodListQuery();
    }
    link_.addNewFood(*this);
    QApplication::processEvents();
    // The windows behind that list foods offer the new one too.
    if (!link_.addRecCancelled())
        core::announceDataChange(core::DataChange::Catalogue);
    grid_Click(0);
}

void frmAddMeal::cmdAplha_Click()
{
    const bool showBar = !fraAlpha->isVisible();
    fraAlpha->setVisible(showBar);
    pnlFoodDesc1->setVisible(!showBar);
    cmdAplha->setText(showBar ? tr("A - Z  <<") : tr("A - Z  >>"));
    grdMealsList->setFocus();
}

void frmAddMeal::cmdServ_Click(int index)
{
    if (fraServings->isVisible()) {
        fraServings->hide();
        txtServ[index]->setFocus();
        return;
    }
    const QPoint box = txtServ[index]->mapTo(this, QPoint(0, 0));
    const int gap = units::twipsToPx(30);
    const int top = gridOf(index)->row() >= 10 ? box.y() - fraServings->height() - gap
                                                : box.y() + txtServ[index]->height() + gap;
    fraServings->move(box.x() + units::twipsToPx(120), top);
    fraServings->raise();
    chainServingsSelector(index);
    fraServings->show();
    txtServ[index]->setFocus();
}

void frmAddMeal::cmdSelectFood_Click(int index)
{
    grid_DblClick(index == 0 ? 0 : 1);
    // back in the list, for the next pick by mouse or keys
    gridOf(index)->setFocus();
}

platform::DataGrid* frmAddMeal::gridOf(int index) const
{
    return index == 0 ? grdMealsList : grdMealsSearch;
}

platform::DataSource* frmAddMeal::bindingOf(int index) const
{
    return index == 0 ? datMealsList : datMealsSearch;
}

void showFoodPicker(QWidget* owner, const FoodPickerSetup& setup, FoodPickerLink& link)
{
    frmAddMeal picker(link, setup, owner);
    platform::Modal::showModal(picker, owner);
}

} // namespace catalogue
