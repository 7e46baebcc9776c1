#pragma once

#include "core/DataChanges.h"
#include "journal/JournalLayout.h"
#include "journal/JournalWindow.h"
#include "shell/WorkingWindow.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace journal {

// The quick journal: one day's journal in a small tool window over the main window, bound to the
// calendar's active day. Notes and measurements are bound boxes; meals, water and exercises are
// the journal's grids and controls for that day. The engine does the binding and totalling; the
// window keeps its place and size from run to run.
class frmQuickDiary : public QWidget, public JournalWindow, public shell::WorkingWindow {
    Q_OBJECT
public:
    // owner: the main window it floats over.
    explicit frmQuickDiary(QWidget* owner);
    ~frmQuickDiary() override;

    QWidget* form() override { return this; }

    // The calendar's Quick Journal button: shown, in front, in the normal state, bound to the day.
    void openOnDay(const QDate& day);
    // The calendar made another day active: the window follows it (false when it showed it already).
    // A text typed that cannot be stored keeps the day shown, and the calendar's active day with it.
    bool followDay(const QDate& day);
    // Its frame moved to left, top and its inside sized, in twips (the options window's reset).
    void placeWindow(int left, int top, int width, int height);
    // Writes what is being typed into the day's boxes (water, note, measurements).
    void commitPendingEdit() override;

    // The window's own controls beyond the journal contract.
    QLabel* pnlLumara = nullptr;
    QPushButton* cmdLumara = nullptr;

    bool formLoaded() const { return FormLoaded; }

    void cmdLumara_Click();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildNotesPage();
    QWidget* buildMealsPage();
    QWidget* buildExercisesPage();
    QWidget* buildMeasurementsPage();
    QWidget* buildLumaraPage();
    void Form_Load();
    void showLumaraPage();
    // False when the window kept its day (SetDiaryRecordSources).
    bool bindDay();
    void followDataChange(core::DataChange change);
    void readFile();
    void wireOwnEvents();
    void txtWaist1_LostFocus();
    void txtWater_LostFocus();
    void centreLumaraPanel();

    bool FormLoaded = false;
    bool closed_ = false;
    // Hidden by the main window while another working window shows: the file is read again when
    // the window shows again.
    bool readOnShow_ = false;
    // The size now and the size the controls were last laid out for (at first the design size).
    QuickJournalSize size_;
    QString waistAsLoaded_;
};

} // namespace journal
