#pragma once

#include "core/DataChanges.h"
#include "journal/JournalControls.h"
#include "journal/JournalWindow.h"
#include "shell/WorkingWindow.h"

#include <QWidget>

#include <initializer_list>

class QLabel;
class QPushButton;

namespace journal {

// The planner: a working window with the journal's meals and exercises grids over the planned
// rows, for one day or for every day. The engine binds and totals; the planned-items dialogs later
// move planned rows into the journal.
class frmPlanner : public QWidget, public JournalWindow, public shell::WorkingWindow {
    Q_OBJECT
public:
    explicit frmPlanner(QWidget* parent = nullptr);
    ~frmPlanner() override;

    QWidget* form() override { return this; }

    // What the main window asks of its working window.
    QDate shownDate() const override;
    bool showsSingleDate() const override;
    void commitPendingEdit() override;
    void Form_Activate() override;

    // The view options' handlers, also run by the main window after the nutrient selection or the
    // targets changed.
    void optViewAll_Click(bool value) override;
    void optViewSingle_Click(bool value) override;
    void cmdHelp_Click();
    void cmdTips_Click();

    bool formLoaded() const { return FormLoaded; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ExportItems exportItems_;
    void buildControls();
    void buildDateRow();
    QWidget* buildMealsPage();
    QWidget* buildExercisesPage();
    void wireOwnEvents();
    void placeButtonRow(std::initializer_list<QPushButton*> buttons);
    void wireGrid(platform::DataGrid* grid);
    void Form_Load();
    void afterViewChange();
    void chooseView(QRadioButton* option, void (*setView)(JournalWindow&));
    void showTargets();
    void followDataChange(core::DataChange change);

    bool FormLoaded = false;
    bool unloaded_ = false;
};

// A date cell's new text that is no date, or only a time, goes back to the stored value.
bool isDateCellText(const QString& text);

} // namespace journal
