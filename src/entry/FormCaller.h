#pragma once

#include "entry/AddRecCaller.h"

#include <QPointer>
#include <QWidget>

namespace entry {

// A calling window reached by the object names of its controls, as the program names them: its
// bindings are DataSource objects ("datNotes"), its grids DataGrid widgets ("grdMeals"), its date
// box the line edit "txtDate", its lists data combos or combo boxes ("cboMealGroups"), its other
// boxes line edits ("txtNotes"). A control the window lacks is a failure that names it.
class FormCaller : public AddRecCaller {
public:
    explicit FormCaller(QWidget* window);

    QString formName() const override;
    QWidget* form() const override { return m_window; }
    std::optional<int> recordCount(const QString& binding) override;
    std::optional<QDate> txtDate() override;
    // Writes the date into txtDate and has the journal engine bind the window to it.
    bool setTxtDate(const QDate& date) override;
    std::optional<QVariant> gridValue(const QString& grid, int column) override;
    std::optional<QVariant> controlValue(const QString& control) override;
    bool setRedraw(const QString& grid, bool redraw) override;
    FindOutcome requeryAndFind(const QString& binding, const QString& field, const QVariant& value) override;
    bool showNewRow(const NewRowFocus& focus) override;
    QString lastError() const override { return m_error; }

private:
    template <typename T>
    T* control(const QString& name);
    bool focusGrid(const NewRowFocus& focus);

    QPointer<QWidget> m_window;
    QString m_error;
};

} // namespace entry
