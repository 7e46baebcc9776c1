#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QWidget;

namespace entry {

// How the new row is shown once it is found: controls enabled, the control that gets the focus,
// and for a grid the column and whether the cell's text is selected or the row joins the
// selected rows.
struct NewRowFocus {
    QStringList enable;          // enabled in this order
    QString control;             // focused; "" for none
    int column = -1;             // a grid's current column; -1 leaves it
    bool selectText = false;     // the box's or the active cell's whole text selected
    bool addToSelection = false; // the grid's current row added to its selected rows
};

enum class FindOutcome { Found, NoMatch, Failed };

// The window that calls AddRec, AddRecMeal or the dialog preparation, reached by the names of
// its controls as the program names them ("txtDate", "datNotes", "grdMeals" ...). A call that
// fails (a control the window lacks, a binding that cannot be read) answers false, nothing or
// Failed and leaves the reason in lastError(); the routine then logs it and stores nothing more.
class AddRecCaller {
public:
    virtual ~AddRecCaller() = default;

    // The window's name ("frmDiary", "frmQuickDiary", "frmPlanner", "frmSetupFoods", "frmAddMeal",
    // "frmAddActivity", "frmRecipes" ...) and the window itself (the owner of the dialogs).
    virtual QString formName() const = 0;
    virtual QWidget* form() const = 0;

    // The record count of a data binding's result.
    virtual std::optional<int> recordCount(const QString& binding) = 0;
    // The date in txtDate; writing it there also binds the window's journal sources to that day.
    virtual std::optional<QDate> txtDate() = 0;
    virtual bool setTxtDate(const QDate& date) = 0;
    // The value of a column of a grid's current row, and the value of a list (cboMealGroups,
    // cboRecipes).
    virtual std::optional<QVariant> gridValue(const QString& grid, int column) = 0;
    virtual std::optional<QVariant> controlValue(const QString& control) = 0;
    // A grid's drawing off and on.
    virtual bool setRedraw(const QString& grid, bool redraw) = 0;
    // Runs the binding's source again and makes the first row whose field holds the value current.
    virtual FindOutcome requeryAndFind(const QString& binding, const QString& field, const QVariant& value) = 0;
    // Shows the new row as the focus rule says.
    virtual bool showNewRow(const NewRowFocus& focus) = 0;

    virtual QString lastError() const = 0;
};

} // namespace entry
