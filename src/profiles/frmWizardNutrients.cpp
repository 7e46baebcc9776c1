/*
 * Fills the nutrient page and checks what is entered there, working on the table
 * temp_meals_search. Each build reloads that table from the nutrients table, ticks the rows named
 * by the chosen diet plan and gives them starting targets; the grid then edits the same rows
 * through datNutrients. The list of ticked nutrients, their count and the target check are read
 * from that recordset and not from the grid, so a pending cell edit has to be written with
 * grdNutrients->update() before they run. Choosing another diet plan only clears
 * NutrientPageReady, and the rebuild happens when ShowWizardPage next shows the page.
 */
#include "profiles/Wizard.h"
#include "profiles/frmWizard.h"

#include "core/MainDb.h"
#include "core/SaveError.h"
#include "core/StructureChanges.h"
#include "journal/NutrientCatalogue.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/GridColumns.h"
#include "platform/Modal.h"
#include "platform/Recordset.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <utility>

namespace profiles {

namespace {

// Positions of grid columns only. The recordset is read by field name, so these numbers must not
// be used as field indexes.
constexpr int ColNutrient = 0;
constexpr int ColSelect = 1;
constexpr int ColDescription = 2;
constexpr int ColAmount = 4;

// Ticked rows come first, in the plan's slot order, because FillNutrientGrid overwrites their
// MealGroupID with the slot number; the others follow by their shifted sort order.
const QString NutrientGridSql = QStringLiteral(
    "SELECT temp_meals_search.* FROM temp_meals_search ORDER BY IsModified DESC, MealGroupID");

// The example targets of the plans that carry fixed ones; empty for the others.
QString exampleTarget(int plan, int nutrientId)
{
    // Keyed by plan, then by nutrient id, and built once on the first call. The targets are text
    // because the Amount field also holds the word "None".
    static const QHash<int, QHash<int, QString>> examples{
        {101, {{33, QStringLiteral("20")}}},
        {102, {{2, QStringLiteral("133")}, {3, QStringLiteral("50")}, {4, QStringLiteral("100")},
               {23, QStringLiteral("30")}, {25, QStringLiteral("30")}, {27, QStringLiteral("40")}}},
        {103, {{2, QStringLiteral("50")}, {4, QStringLiteral("120")}}},
    };
    // An unknown plan yields an empty inner table, so both kinds of miss end in "None": plan 103
    // gives "120" for nutrient 4 and "None" for nutrient 5.
    return examples.value(plan).value(nutrientId, QStringLiteral("None"));
}

// Has to list the same plans as the table in exampleTarget. It decides both where the targets come
// from and which note setUpNutrientPage shows.
bool hasExampleTargets(int plan) { return plan == 101 || plan == 102 || plan == 103; }

// The allowance of the set for the nutrient: whole numbers, except the two B vitamins of the
// vitamins-and-minerals plan; "None" when the set has no value for it.
QString allowanceTarget(int plan, int targetSet, int nutrientId)
{
    const journal::NutrientColumn* column = journal::nutrientColumn(nutrientId);
    if (!column)
        return QStringLiteral("None");
    // A column name cannot be bound as a parameter, so it is placed in the statement from the
    // nutrient catalogue; the target set is bound.
    const QVariant value = core::MainDB().scalar(
        QStringLiteral("SELECT %1 FROM nutrition_targets WHERE TargetID = ?").arg(QString::fromLatin1(column->fieldName)),
        {targetSet});
    // Tested before the conversion, which would turn a null into 0 and show it as a real target.
    if (value.isNull())
        return QStringLiteral("None");
    if (plan == 106 && (nutrientId == 13 || nutrientId == 14))
        return units::formatGeneral(value.toDouble());
    // Halves go to the even neighbour: 2.5 becomes "2" and 3.5 becomes "4".
    return QString::number(units::roundToLong(units::roundHalfEven(value.toDouble())));
}

// A typed target: "None" stays, a negative number becomes "None", other text keeps the longest
// start that reads as a number in the locale ("120 mg" gives 120, "2,5" under a decimal point
// gives 2), and "None" when no start does: what the cell shows is what Finish stores.
QString cleanedTarget(const QString& typed)
{
    if (typed == QLatin1String("None"))
        return typed;
    // A text that parses as a whole is returned exactly as typed, not reformatted.
    if (const std::optional<double> number = units::parseNumber(typed))
        return *number < 0 ? QStringLiteral("None") : typed;
    // Starts one character short because the full text has just failed. For "120 mg" the cut at
    // four characters is "120 ", which trims to "120". An empty text gives a start value of -1, so
    // the loop is passed over and "None" results.
    for (qsizetype end = typed.size() - 1; end > 0; --end) {
        const QString start = typed.left(end).trimmed();
        if (const std::optional<double> number = units::parseNumber(start))
            return *number < 0 ? QStringLiteral("None") : start;
    }
    return QStringLiteral("None");
}

} // namespace

// Needs the diet plan, birth date and gender from the earlier pages. Ticks and targets from an
// earlier build are discarded, and the grid shows the new rows only after the recordset is
// refreshed.
void frmWizard::FillNutrientGrid()
{
    platform::Database& db = core::MainDB();
    db.execute(QStringLiteral("DELETE FROM temp_meals_search"));
    // Every row starts unticked with "None". Adding 10 to the sort order leaves the low numbers to
    // the slots assigned below.
    db.execute(QStringLiteral("INSERT INTO temp_meals_search (MealID, MealDesc, MealGroupID, IsModified, Amount) "
                              "SELECT NutrientID, NutDescPlusUoM, NutSortOrder + 10, 0, 'None' FROM nutrients "
                              "WHERE NutrientID NOT IN (0, 28, 29, 30, 31, 32, 35) ORDER BY NutSortOrder"));
    const int plan = cboDiet->currentData().toInt();
    const int targetSet = RdaTargetSetID().toInt();
    // The diet plan's number is used as the PersonID here: a plan's nutrients are kept as a row of
    // selected_nutrients like a person's.
    const auto slotIds = db.query(QStringLiteral("SELECT NutrientID1, NutrientID2, NutrientID3, NutrientID4, NutrientID5, "
                                               "NutrientID6, NutrientID7, NutrientID8, NutrientID9, NutrientID10 "
                                               "FROM selected_nutrients WHERE PersonID = ?"),
                                {plan});
    // Without a template row the list stays complete but unticked, and nutrientCountAccepted then
    // holds the user on the page until something is ticked.
    if (!slotIds || slotIds->rows.isEmpty())
        return;
    const QVariantList& templateRow = slotIds->rows.first();
    // Slots count from 1 and the template row's values from 0, hence the minus one.
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const int nutrientId = templateRow.value(slot - 1).toInt();
        const QString target = hasExampleTargets(plan) ? exampleTarget(plan, nutrientId)
                                                       : allowanceTarget(plan, targetSet, nutrientId);
        // An empty slot reads as id 0, which the insert above left out, so the update then matches
        // no row.
        db.execute(QStringLiteral("UPDATE temp_meals_search SET IsModified = 1, MealGroupID = ?, Amount = ? "
                                  "WHERE MealID = ?"),
                   {slot, target, nutrientId});
        // rowsAffected() speaks of the update just run, so no other statement may come between
        // them. The first slot counts only when its nutrient is really in the grid.
        if (slot == 1 && db.rowsAffected() > 0)
            m_planNutrientID = nutrientId;
    }
}

// Derives the set from the profile page's gender and birth date, with the age taken as of today.
// Plans with example targets do not use the result.
QString frmWizard::RdaTargetSetID() const
{
    const QDate birthDate = units::parseDate(txtBirthDate->text());
    const int genderId = optGenderMale->isChecked() ? 1 : 2;
    return QString::number(core::targetSetFor(genderId, core::targetSetAge(birthDate, platform::Clock::today())));
}

// The order matters: the table is filled before the recordset is refreshed, and the list is built
// before the plan's first nutrient can be selected in it.
void frmWizard::setUpNutrientPage()
{
    FillNutrientGrid();
    // Grid edits go back to the work table, with MealID identifying the row.
    datNutrients->recordset().setUpdateTable(QStringLiteral("temp_meals_search"), {QStringLiteral("MealID")});
    datNutrients->setRecordSource(NutrientGridSql);
    datNutrients->refresh();
    CountSelectedNutrients();
    cboNutrientID->setCurrentIndex(cboNutrientID->findData(m_planNutrientID));
    // Set after CountSelectedNutrients, which writes its count into the same label; the note stays
    // until the next count.
    lblNutrients->setText(hasExampleTargets(cboDiet->currentData().toInt())
                              ? tr("Note: The initial targets shown are just examples.")
                              : tr("Note: The initial targets shown are based on your RDA."));
    wizardState().NutrientPageReady = true;
}

// Position in the result equals the recordset row. CountSelectedNutrients and refuseTarget use the
// same index to fetch descriptions and bookmarks, so rows must not be filtered out here.
QList<frmWizard::NutrientRow> frmWizard::nutrientRows()
{
    QList<NutrientRow> rows;
    const platform::Recordset& rs = datNutrients->recordset();
    const int id = rs.fieldIndex(QStringLiteral("MealID"));
    const int ticked = rs.fieldIndex(QStringLiteral("IsModified"));
    const int amount = rs.fieldIndex(QStringLiteral("Amount"));
    for (int row = 0; row < rs.recordCount(); ++row)
        rows.append({rs.valueAt(row, id).toInt(), rs.valueAt(row, ticked).toBool(), rs.valueAt(row, amount).toString()});
    return rows;
}

// The most-important-nutrient list offers the ticked rows, in grid order.
void frmWizard::CountSelectedNutrients()
{
    // Read before the list is cleared, so that the choice survives a rebuild as long as its
    // nutrient is still ticked.
    const int chosen = cboNutrientID->currentData().toInt();
    cboNutrientID->clear();
    const platform::Recordset& rs = datNutrients->recordset();
    const int description = rs.fieldIndex(QStringLiteral("MealDesc"));
    const QList<NutrientRow> rows = nutrientRows();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].ticked)
            cboNutrientID->addItem(rs.valueAt(row, description).toString(), rows[row].nutrientId);
    }
    // findData gives -1 when the former choice is no longer ticked, and qMax turns that into the
    // first entry.
    cboNutrientID->setCurrentIndex(qMax(0, cboNutrientID->findData(chosen)));
    lblNutrients->setText(tr("%1 Nutrients Selected So Far").arg(cboNutrientID->count()));
}

void frmWizard::grdNutrients_BeforeColUpdate(int col, bool& cancel)
{
    // The move out of the cell is not blocked here; a refused target is dealt with afterwards by
    // refuseTarget.
    Q_UNUSED(cancel);
    if (col != ColAmount)
        return;
    platform::GridColumn& amount = grdNutrients->columns()[ColAmount];
    const QString typed = amount.text();
    // The cell's prompt text left as it is counts as 0, not as "None".
    const QString cleaned = typed == tr("(type a value)") ? QStringLiteral("0") : cleanedTarget(typed);
    if (cleaned != typed)
        amount.setText(cleaned);
    // The check uses the cleaned text, the value that will be stored. Several refusals before the
    // event loop runs again queue a single call, since only the first finds the flag unset.
    const QString refusal = journal::targetRefusal(grdNutrients->columns()[ColNutrient].value().toInt(),
                                                   grdNutrients->columns()[ColDescription].text(), cleaned);
    // Told once the move that left the cell has ended, so that the cell can take the focus back.
    if (!refusal.isEmpty() && !std::exchange(m_targetRefusalQueued, true))
        QMetaObject::invokeMethod(this, [this] {
            // If Next or Back has run refuseTarget in the meantime, the flag is already cleared
            // and the same refusal is not told twice.
            if (std::exchange(m_targetRefusalQueued, false))
                refuseTarget();
        }, Qt::QueuedConnection);
}

// A target its column cannot hold (a percentage past 255) is refused with its limit: the grid's
// current cell goes back to it, its text kept, before the page may be left.
bool frmWizard::refuseTarget()
{
    // Writes the cell still being edited so that the loop sees it. The flag is cleared after this,
    // not before, because the write may itself queue a refusal.
    grdNutrients->update();
    m_targetRefusalQueued = false;
    const platform::Recordset& rs = datNutrients->recordset();
    const int description = rs.fieldIndex(QStringLiteral("MealDesc"));
    const QList<NutrientRow> rows = nutrientRows();
    // Unticked rows are checked too. Only the first refused row is reported; another one turns up
    // on the next attempt.
    for (int row = 0; row < rows.size(); ++row) {
        const QString refusal = journal::targetRefusal(rows[row].nutrientId, rs.valueAt(row, description).toString(),
                                                       rows[row].amount);
        if (refusal.isEmpty())
            continue;
        core::ShowInvalidEntry(refusal);
        grdNutrients->setBookmark(rs.bookmarkAt(row));
        grdNutrients->setCol(ColAmount);
        grdNutrients->setFocus(Qt::OtherFocusReason);
        // The whole text is selected, so typing replaces it.
        grdNutrients->activeCell().setSelStart(0);
        grdNutrients->activeCell().setSelLength(int(grdNutrients->activeCell().text().size()));
        return true;
    }
    return false;
}

// A tick written at once, so the list of ticked nutrients and the count follow it; then the
// target of that row is ready to type.
void frmWizard::grdNutrients_AfterColUpdate(int col)
{
    if (col != ColSelect)
        return;
    // The tick must reach the recordset first, because the count reads it from there.
    grdNutrients->update();
    CountSelectedNutrients();
    grdNutrients->setCol(ColAmount);
}

// Accepts from 1 to SlotCount ticked nutrients, as each one needs a slot. The list is rebuilt
// first, so its length is the current number of ticks.
bool frmWizard::nutrientCountAccepted()
{
    grdNutrients->update();
    CountSelectedNutrients();
    const int n = cboNutrientID->count();
    if (n > SlotCount) {
        platform::Modal::messageBox(tr("It appears that you have selected %1 nutrients.  Please select just 10 "
                                       "nutrients from the list.").arg(n),
                                    platform::Buttons::Ok, platform::Icon::Exclamation, tr("Too Many Nutrients"));
        grdNutrients->setFocus();
        return false;
    }
    if (n == 0) {
        platform::Modal::messageBox(tr("It appears that you have not selected any nutrients.  Please select at least "
                                       "one nutrient from the list."),
                                    platform::Buttons::Ok, platform::Icon::Exclamation, tr("Not Enough Nutrients"));
        grdNutrients->setFocus();
        return false;
    }
    return true;
}

void frmWizard::cboDiet_Click(int index)
{
    Q_UNUSED(index);
    // Only marks the page: the next visit rebuilds it with the new plan's ticks and targets,
    // replacing what was entered there.
    wizardState().NutrientPageReady = false;
}

} // namespace profiles
