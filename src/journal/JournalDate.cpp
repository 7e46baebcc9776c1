#include "journal/JournalDate.h"

#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "journal/DayTotals.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "journal/JournalWiring.h"
#include "journal/LumaraPage.h"
#include "journal/Water.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/Modal.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace journal {
namespace {

enum JournalTab { NotesTab = 0, MealsTab = 1, ExercisesTab = 2, MeasurementsTab = 3 };
enum PlannerTab { PlannedMealsTab = 0, PlannedExercisesTab = 1 };

// The totals the shown tab computes again when it is told of the change (0 for none).
int totalsOfShownTab(const JournalWindow& frm)
{
    const int tab = frm.SSTab1 ? frm.SSTab1->currentIndex() : -1;
    if (frm.isPlanner())
        return tab == PlannedMealsTab ? MealTotals : tab == PlannedExercisesTab ? ExerciseTotals : 0;
    return tab == MealsTab ? MealTotals : tab == ExercisesTab ? ExerciseTotals : 0;
}

// Whether the tab's work may put the focus into the tab's first box: not while the user is taking
// it elsewhere (a reader would be told of the control the user went to, the keys going to the box).
enum class TabFocus { Given, Left };

void editMenuFor(platform::DataGrid* grid) { core::pendingHooks().SetEditMenuItems(grid); }

void focusAndDisableEditMenu(QWidget* control, TabFocus focus)
{
    if (control && focus == TabFocus::Given)
        control->setFocus(Qt::OtherFocusReason);
    core::pendingHooks().DisableEditMenuItems();
}

void plannerTabChanged(JournalWindow& frm, int tab)
{
    if (tab == PlannedMealsTab) {
        UpdateDiaryTotals(MealTotals, frm);
        editMenuFor(frm.grdMeals);
    } else if (tab == PlannedExercisesTab) {
        UpdateDiaryTotals(ExerciseTotals, frm);
        editMenuFor(frm.grdActivities);
    }
}

void journalTabChanged(JournalWindow& frm, int tab, TabFocus focus)
{
    switch (tab) {
    case NotesTab:
        if (showsOneDay(frm))
            focusAndDisableEditMenu(frm.txtNotes, focus);
        else
            editMenuFor(frm.grdNotes);
        break;
    case MealsTab:
        UpdateDiaryTotals(MealTotals, frm);
        editMenuFor(frm.grdMeals);
        break;
    case ExercisesTab:
        UpdateDiaryTotals(ExerciseTotals, frm);
        editMenuFor(frm.grdActivities);
        break;
    case MeasurementsTab:
        if (showsOneDay(frm))
            focusAndDisableEditMenu(frm.txtChest1, focus);
        else
            editMenuFor(frm.grdMeasurements);
        break;
    default: break;
    }
}

// ---- tab stops ----

// Controls made of several widgets take their tab stop as one.
bool isCompound(const QWidget* widget)
{
    return qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const platform::DataCombo*>(widget)
        || qobject_cast<const platform::DropDown*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTabBar*>(widget);
}

bool insideCompound(const QWidget* widget, const QWidget* form)
{
    for (const QWidget* up = widget->parentWidget(); up && up != form; up = up->parentWidget()) {
        if (isCompound(up))
            return true;
    }
    return false;
}

// The tab bar of a tab control goes with the control; drop-down lists are no stops of the window.
bool isPartOfAnother(const QWidget* widget, const QWidget* form)
{
    if (qobject_cast<const platform::DropDown*>(widget))
        return true;
    if (qobject_cast<const QTabBar*>(widget) && qobject_cast<const QTabWidget*>(widget->parentWidget()))
        return true;
    return insideCompound(widget, form);
}

// Not on a hidden page of a tab control.
bool onShownPage(const QWidget* widget, const QWidget* form)
{
    const QWidget* child = widget;
    for (const QWidget* up = widget->parentWidget(); up && child != form; child = up, up = up->parentWidget()) {
        auto* tabs = qobject_cast<const QTabWidget*>(up->parentWidget());
        if (qobject_cast<const QStackedWidget*>(up) && tabs && tabs->currentWidget() != child)
            return false;
    }
    return true;
}

// The policy the control was made with is kept: one taking the focus by Tab alone (a step bar)
// has none left while it is no stop, and takes it back.
void setFocusByTab(QWidget* widget, bool tabStop)
{
    static constexpr char Designed[] = "designedFocusPolicy";
    if (!widget->property(Designed).isValid())
        widget->setProperty(Designed, int(widget->focusPolicy()));
    const int policy = widget->property(Designed).toInt();
    if (policy == Qt::NoFocus)
        return;
    widget->setFocusPolicy(Qt::FocusPolicy(tabStop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

void setTabStop(QWidget* widget, bool tabStop)
{
    if (!widget)
        return;
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        setFocusByTab(tabs, tabStop);
        setFocusByTab(tabs->tabBar(), tabStop);
        return;
    }
    setFocusByTab(widget, tabStop);
    // Of a control's parts only the one it gives the focus to (a box's line) takes Tab for it.
    if (QWidget* part = widget->focusProxy())
        setFocusByTab(part, tabStop);
}

// The focus's parking place and the previous measurements, which take no input.
QList<QWidget*> neverTabStops(const JournalWindow& frm)
{
    QList<QWidget*> controls{frm.cmdTemp};
    for (QLineEdit* box : frm.previousMeasurementBoxes())
        controls.append(box);
    controls.removeAll(nullptr);
    return controls;
}

// What a box or a grid's row kept since a refusal is stored at a change of page, the same for
// every box, whichever page it stands on; refused again, it is not told again.
void storeKeptValues(JournalWindow& frm)
{
    if (holdsTypedValues(frm))
        writeTypedValues(frm);
}

void tabChanged(JournalWindow& frm, TabFocus focus)
{
    storeKeptValues(frm);
    const int tab = frm.SSTab1 ? frm.SSTab1->currentIndex() : -1;
    if (frm.isJournal() && tab == NotesTab && frm.datNotes) {
        frm.datNotes->refresh();
        if (frm.grdNotes)
            frm.grdNotes->moveFirst();
    }
    if (frm.isPlanner())
        plannerTabChanged(frm, tab);
    else
        journalTabChanged(frm, tab, focus);
}

// The window shows the date box's day on its own. The day's meal and exercise totals are computed
// once each: the shown tab's own, by the tab's work at the end. A text typed that cannot be stored
// keeps the day shown (SetDiaryRecordSources).
void showDay(JournalWindow& frm, TabFocus focus)
{
    if (frm.optViewSingle)
        frm.optViewSingle->setChecked(true);
    if (!SetDiaryRecordSources(frm))
        return;
    LoadOtherDailyData(frm);
    findLumaraPage(frm);
    const int byTab = totalsOfShownTab(frm);
    for (int kind : {MealTotals, ExerciseTotals})
        if (kind != byTab)
            UpdateDiaryTotals(kind, frm);
    frm.keepDateBoxDay();
    tabChanged(frm, focus);
}

} // namespace

void PickDiaryDate(JournalWindow& frm)
{
    if (frm.txtDate)
        core::ShowCalendar(frm.txtDate);
    showDay(frm, TabFocus::Given);
}

void ChangeDiaryDate(JournalWindow& frm)
{
    if (frm.dateBoxDay())
        showDay(frm, TabFocus::Given);
}

bool LeaveDateBox(JournalWindow& frm)
{
    // Tab passing through the box (in the all-dates view too) changes nothing.
    if (frm.dateBoxUntouched())
        return true;
    if (frm.txtDate && !frm.txtDate->text().trimmed().isEmpty() && !frm.dateBoxDay()) {
        // The focus is put back before the box appears, so it returns here afterwards.
        frm.txtDate->setFocus(Qt::OtherFocusReason);
        platform::Modal::messageBox(QStringLiteral("The date that you entered is invalid.  Please enter a valid date "
                                                   "or choose one using the date button."),
                                    platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Invalid Date"));
        frm.txtDate->selectAll();
        return false;
    }
    // The focus goes where the user sent it.
    if (frm.dateBoxDay())
        showDay(frm, TabFocus::Left);
    return true;
}

void StepDiaryDate(JournalWindow& frm, int days)
{
    const std::optional<QDate> day = frm.dateBoxDay();
    if (!day)
        return;
    frm.showDateBoxDay(day->addDays(days));
    ChangeDiaryDate(frm);
}

void DiaryTabChanged(JournalWindow& frm) { tabChanged(frm, TabFocus::Given); }

void SetDiaryTabStops(JournalWindow& frm)
{
    QWidget* form = frm.form();
    if (!form)
        return;
    const QList<QWidget*> never = neverTabStops(frm);
    const auto dayBoxes = frm.dayMeasurementBoxes();
    const bool measurementsShown = frm.SSTab1 && frm.SSTab1->currentIndex() == MeasurementsTab;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        // Qt keeps a group of options one Tab stop, its checked or last focused button.
        if (isPartOfAnother(widget, form) || qobject_cast<QRadioButton*>(widget))
            continue;
        if (never.contains(widget))
            setTabStop(widget, false);
        else if (std::find(dayBoxes.begin(), dayBoxes.end(), widget) != dayBoxes.end())
            setTabStop(widget, measurementsShown);
        else
            setTabStop(widget, onShownPage(widget, form));
    }
}

} // namespace journal
