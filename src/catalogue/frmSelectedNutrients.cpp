/*
 * Runs the dialog in which ten rows each pair a nutrient with a short title and a daily-totals
 * flag. The constructor builds the controls first and binds them afterwards, because bindSources
 * walks the arrays that buildRow fills. Two data sources serve the rows: a read-only nutrient list
 * behind the combos, and the stored selection whose numbered fields the controls edit. Picking a
 * nutrient fills the row's other two controls from a lookup read once while binding. Closing goes
 * through done, which stores the edits, refills the journal's array and then announces the change.
 */
#include "catalogue/frmSelectedNutrients.h"

#include "catalogue/CatalogueControls.h"
#include "catalogue/RecipeTotals.h"
#include "core/DataAccess.h"
#include "core/DataChanges.h"
#include "core/DesktopHelpers.h"
#include "core/HeldClose.h"
#include "core/InputRules.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "core/SaveError.h"
#include "core/WindowHelpers.h"
#include "journal/NutrientLoaders.h"
#include "platform/DataCombo.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/GridColumns.h"
#include "platform/Modal.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace catalogue {
namespace {

// Nutrient 35 never appears among the choices. The query takes whole rows because the combos need
// NutrientID and NutDescPlusUoM, while readShortNames looks up NutShortDescription in the same
// result.
const QString NutrientListSql = QStringLiteral(
    "SELECT nutrients.* FROM nutrients WHERE nutrients.NutrientID <> 35 ORDER BY nutrients.NutSortOrder;");


} // namespace

frmSelectedNutrients::frmSelectedNutrients(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectedNutrients"));
    setWindowTitle(tr("Trimlog Vexa Nutrient Selections"));
    buildControls();
    bindSources();
}

void frmSelectedNutrients::buildControls()
{
    auto* intro = panel(tr("Here, you can select the nutrients you need to track for your particular diet.  In addition "
                           "to the included nutrients, you can have up to five custom fields, which you can use if your "
                           "diet has special requirements.  For example, you can use the custom fields for \"point "
                           "tracking\" systems or you could use them to represent GI values for a low carb diet."),
                        QStringLiteral("lblIntro"), this);
    auto* grid = new QGridLayout;
    grid->addWidget(caption(tr("Choose a Nutrient or    Custom Value"), QStringLiteral("lblNutrientTitle"), this), 0, 1);
    grid->addWidget(caption(tr("Short Name"), QStringLiteral("lblShortNameTitle"), this), 0, 2);
    grid->addWidget(caption(tr("Calculate Daily Totals?"), QStringLiteral("lblTotalsTitle"), this), 0, 3);
    // Grid row 0 holds the headings, so index 0 goes to grid row 1 and index 9 to grid row 10.
    for (int i = 0; i < Rows; ++i)
        buildRow(i, grid, i + 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);

    auto* note = panel(tr("Note: These nutrients will appear in this order from left to right in your Journal.  Also, "
                          "by changing your selected nutrients, you WILL NOT lose any data.  This just changes what "
                          "fields are actually displayed throughout the program."),
                       QStringLiteral("lblNote"), this);
    cmdOK = button(tr("&Close"), QStringLiteral("cmdOK"),
                   tr("Click here to close the Selected Nutrients window and save your changes."), this);
    cmdHelp = button(tr("&Help"), QStringLiteral("cmdHelp"),
                     tr("Click here to get help with the Selected Nutrients window"), this);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectedNutrients::cmdOK_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSelectedNutrients::cmdHelp_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addLayout(buttons);
    intro->setMinimumWidth(560);
}

// Creates one row's controls and leaves them in the arrays at index, where bindSources and
// cboNutrient_Click find them. The dialog is the Qt parent and deletes them; the arrays are plain
// pointers and own nothing.
void frmSelectedNutrients::buildRow(int index, QGridLayout* grid, int gridRow)
{
    using platform::GridColumnProps;
    grid->addWidget(caption(tr("Nutrient #%1").arg(index + 1), arrayName("lblNutrient", index), this), gridRow, 0);

    auto* combo = named(new platform::DataCombo(this), arrayName("cboNutrient", index));
    // The first column carries the key and is hidden, the second is the text to read. With
    // NutrientID as the bound column, the combo's value is an id, which cboNutrient_Click relies
    // on.
    combo->columns().assign({GridColumnProps::make(QStringLiteral("NutrientID"), {}, QStringLiteral("NutrientID"), 0),
                             GridColumnProps::make(QStringLiteral("NutDescPlusUoM"), tr("Nutrient"),
                                                   QStringLiteral("NutDescPlusUoM"), 3600)});
    combo->columns()[0].setVisible(false);
    combo->setBoundColumn(QStringLiteral("NutrientID"));
    combo->setListField(QStringLiteral("NutDescPlusUoM"));
    // The index is captured by value because the handler runs long after buildRow has returned.
    combo->events().click = [this, index] { cboNutrient_Click(index); };
    cboNutrient[index] = combo;

    txtNutrient[index] = named(new QLineEdit(this), arrayName("txtNutrient", index));
    core::installInputRules(txtNutrient[index], core::TextBoxRules);
    chkNutrient[index] = named(new QCheckBox(this), arrayName("chkNutrient", index));
    // read with the row's nutrient number, as the column headings stand above the first row only
    txtNutrient[index]->setAccessibleName(tr("Short Name, Nutrient #%1").arg(index + 1));
    chkNutrient[index]->setAccessibleName(tr("Calculate Daily Totals, Nutrient #%1").arg(index + 1));

    grid->addWidget(combo, gridRow, 1);
    grid->addWidget(txtNutrient[index], gridRow, 2);
    grid->addWidget(chkNutrient[index], gridRow, 3, Qt::AlignHCenter);
}

// Both sources on the data file: the live selection (the table's first row) and the list.
void frmSelectedNutrients::bindSources()
{
    datNutrients = named(new platform::DataSource(core::MainDB(), this), QStringLiteral("datNutrients"));
    datNutrients->setReadOnly(true);
    datNutrients->setRecordSource(NutrientListSql);
    datNutrients->refresh();
    // Has to follow the refresh, since it walks the rows that the refresh has just fetched.
    readShortNames();

    datSelectedNutrients =
        named(new platform::DataSource(core::MainDB(), this), QStringLiteral("datSelectedNutrients"));
    datSelectedNutrients->setRecordSource(QStringLiteral("selected_nutrients"));
    core::ReportFailedWrites(datSelectedNutrients);
    // Which nutrients have daily totals decides what the recipes' serving rows count.
    datSelectedNutrients->recordset().setAlongWithWrites(RecalcServingRowsOfMainDB);
    // Field names count from 1 and the arrays from 0: index 2 binds NutrientID3, NutDescription3
    // and NutTotal3. The controls are all bound before the refresh below loads the row into them.
    for (int i = 0; i < Rows; ++i) {
        const QString k = QString::number(i + 1);
        cboNutrient[i]->setDataSource(datNutrients);
        datSelectedNutrients->bind(cboNutrient[i], QStringLiteral("NutrientID") + k);
        datSelectedNutrients->bind(txtNutrient[i], QStringLiteral("NutDescription") + k);
        datSelectedNutrients->bind(chkNutrient[i], QStringLiteral("NutTotal") + k);
    }
    datSelectedNutrients->refresh();
}

// Fills the id-to-title lookup once, so that a choice needs no further query. If either field is
// missing the lookup stays empty and each choice then proposes an empty title. Should an id occur
// twice, the later row wins, because insert replaces the earlier entry.
void frmSelectedNutrients::readShortNames()
{
    const platform::Recordset& list = datNutrients->recordset();
    const int id = list.fieldIndex(QStringLiteral("NutrientID"));
    const int shortName = list.fieldIndex(QStringLiteral("NutShortDescription"));
    if (id < 0 || shortName < 0)
        return;
    for (int row = 0; row < list.recordCount(); ++row)
        shortNames_.insert(list.valueAt(row, id).toInt(), list.valueAt(row, shortName).toString());
}

// A choice proposes the nutrient's short title and its totals, and puts the user on the title.
void frmSelectedNutrients::cboNutrient_Click(int index)
{
    // A value that is not a number converts to 0, which clears the totals box below; an id such as
    // 12 ticks it. An id without an entry in shortNames_ gives an empty title.
    const int nutrientId = cboNutrient[index]->value().toInt();
    txtNutrient[index]->setText(shortNames_.value(nutrientId));
    chkNutrient[index]->setChecked(nutrientId != 0);
    // With the proposed title focused and fully selected, the user can type straight over it or
    // leave it as it is.
    txtNutrient[index]->setFocus(Qt::OtherFocusReason);
    txtNutrient[index]->selectAll();
}

// The reminder depends only on whether a MealID is found, not on whether a row was edited, so its
// text speaks of changes conditionally. It comes before accept, which leads into done, where a
// failed store can still keep the window open.
void frmSelectedNutrients::cmdOK_Click()
{
    // The handheld keeps its own copy of the foods, laid out by the selection.
    const QString handheldFood = core::LookupValue(QStringLiteral("MealID"), QStringLiteral("palm_selected_meals"), {});
    if (!handheldFood.isEmpty()) {
        platform::Modal::messageBox(
            tr("IMPORTANT: If you changed anything regarding the nutrient selections, you will need to re-install the "
               "food databases on your handheld.") +
                QStringLiteral("\r\n\r\n") +
                tr("To do this, choose \"Configure\" from the \"Mobile\" menu, and then click the \"Re-install "
                   "Foods\" button."),
            platform::Buttons::Ok, platform::Icon::Information, tr("Important!"));
    }
    accept();
}

void frmSelectedNutrients::cmdHelp_Click() { core::ShowHelp(this, false, HelpTopic); }

// However the window closes: the edits are stored first, so that the reload sees them. One the data
// file refuses is asked about, and nothing is dropped without the user's choice.
void frmSelectedNutrients::done(int result)
{
    // closed_ limits the store, the reload and the announcement to once per showing. The early
    // return leaves it false and skips QDialog::done, so the window stays open and the next
    // attempt to close stores again.
    if (!closed_) {
        if (!core::storeBeforeClose(core::heldIn(this, {datSelectedNutrients}), windowTitle()))
            return;
        closed_ = true;
        // The array is refilled before the announcement, so a listener that reads it finds the new
        // selection.
        journal::FillSelectedNutrientsArray();
        core::announceDataChange(core::DataChange::Nutrients);
    }
    QDialog::done(result);
}

void frmSelectedNutrients::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog that is shown again must store and announce again when it closes, so each showing
    // resets the flag.
    closed_ = false;
    core::CenterForm(this);
}

} // namespace catalogue
