#pragma once

#include "journal/JournalWindow.h"

#include <QWidget>

class QLabel;

namespace journal {

// The planner: a working window with the journal's meals and exercises grids over the planned
// rows, for one day or for every day. The engine binds and totals; the planned-items dialogs later
// move planned rows into the journal.
class frmPlanner : public QWidget, public JournalWindow {
    Q_OBJECT
public:
    explicit frmPlanner(QWidget* parent = nullptr);
    ~frmPlanner() override;

    QWidget* form() override { return this; }

    // What the main window asks of its working window.
    QDate shownDate() const;
    bool showsSingleDate() const;
    void commitPendingEdit();
    void Form_Activate();

    // The view options' handlers, also run by the main window after the nutrient selection or the
    // targets changed.
    void optViewAll_Click(bool value = true);
    void optViewSingle_Click(bool value = true);
    void cmdHelp_Click();
    void cmdTips_Click();

    QLabel* lblDate = nullptr;
    QLabel* lblTotalsMeals1 = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdTips = nullptr;
    QPushButton* cmdPrintMeal = nullptr;
    QPushButton* cmdPrintActivity = nullptr;

    bool formLoaded() const { return FormLoaded; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildDateRow();
    QWidget* buildMealsPage();
    QWidget* buildExercisesPage();
    void wireOwnEvents();
    void wireGrid(platform::DataGrid* grid);
    void Form_Load();
    void afterViewChange();
    void chooseView(QRadioButton* option, void (*setView)(JournalWindow&));
    void setExportItems(bool enabled);
    void showTargets();

    bool FormLoaded = false;
    bool unloaded_ = false;
};

// A date cell's new text that is no date, or only a time, goes back to the stored value.
bool isDateCellText(const QString& text);

} // namespace journal
