#pragma once

#include "journal/JournalWindow.h"

#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace tests {

// A window of the test suite with the controls of a journal window of the given kind (journal,
// quick journal or planner), set up and wired as the windows will be, until they land. It runs
// the engine's load when asked, its activation on activation, its unload when it closes.
class JournalHostWindow : public QWidget, public journal::JournalWindow {
    Q_OBJECT
public:
    explicit JournalHostWindow(journal::JournalKind kind, QWidget* parent = nullptr);
    ~JournalHostWindow() override;

    QWidget* form() override { return this; }

    // The window's load: the engine's load; the quick journal then marks itself open and binds its
    // nutrient columns.
    void load();
    // Load, show and the first activation, as the program opens the window.
    void open();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createSources();
    void createTopRow(QBoxLayout* layout);
    QWidget* createNotesPage();
    QWidget* createMealsPage();
    QWidget* createExercisesPage();
    QWidget* createMeasurementsPage();
    void createLists();
    QPushButton* button(const QString& name, const QString& caption, QWidget* parent);
    QLabel* label(const QString& name, const QString& caption, QWidget* parent);
    template <typename Control>
    Control* named(Control* control, const QString& name);
};

} // namespace tests
