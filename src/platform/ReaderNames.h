#pragma once

#include <QString>

class QApplication;
class QLabel;
class QWidget;

namespace platform {

// Gives screen readers a name for controls that show none, once for every window: a button whose
// caption has no letter or digit (a picture, "+", "...") is read as its tip, which names its command,
// and a box without a name of its own is read as the label standing just left of it or just above
// it, or else as the option or check box just left of it ("Use Another Age: [  ]"). Installed once
// on the application by each program, with the buttons' actions that do what the mouse does
// (AccessibleButton) and the one gate of readers' requests (ReaderGate).
void installReaderNames(QApplication& app);

// The box is read as the caption's text (without its "&"), and the caption is its buddy. Call again
// when the caption's text changes.
void nameByCaption(QLabel* caption, QWidget* box);

// A caption as a reader says it: the "&" that marks an access key dropped, "&&" read as "&".
QString withoutAccessKeys(const QString& text);

// The control is read by that name; a control made of parts (a data combo, a calendar) is read
// where the focus goes, in the part that takes it for the control.
void setReaderName(QWidget* control, const QString& name);

} // namespace platform
