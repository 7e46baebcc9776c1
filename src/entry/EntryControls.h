#pragma once

#include <QString>

class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls the entry windows are built of, placed in twips: captions, boxes in their
// panels, buttons and notes.
namespace entry {

inline constexpr double FieldHeight = 315;

// "name(index)", the object name of an element of a control array.
QString arrayName(const char* name, int index);

void place(QWidget* widget, double left, double top, double width, double height);

// A field's label: a panel whose caption ends in ":", right-aligned.
QLabel* captionPanel(QWidget* parent, const QString& caption, double left, double top, double width,
                     const QString& name = {});
// A borderless box inside a sunken panel that draws its frame.
QLineEdit* boxInPanel(QWidget* parent, double left, double top, double width, const QString& name,
                      QFrame** panelOut = nullptr, const QString& panelName = {});
// A button that Enter does not press unless it has the focus.
QPushButton* button(QWidget* parent, const QString& caption, const QString& name, double left, double top,
                    double width, double height);
// The small button beside a date box that opens the date picker.
QPushButton* dateButton(QWidget* parent, const QString& name, double left, double top);
// Plain text over several lines.
QLabel* note(QWidget* parent, const QString& text, double left, double top, double width, double height,
             const QString& name = {});

// Whether a focus change stays inside the program (a pop-up or another application taking the
// focus is no leaving of the box).
bool leavesInsideProgram(const QEvent* focusEvent);

} // namespace entry
