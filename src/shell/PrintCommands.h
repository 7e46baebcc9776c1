#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace shell {

class frmMDI;

// A picture of a window printed on one landscape page: 0.9 of the page wide, centred. Mode 1
// prints the weight calendar out of the main window's picture, the calendar shown without its
// highlighted day, buttons and check boxes while the picture is taken (and as before
// afterwards, the focus back where it was); any other mode the whole window. False when the
// printer failed (its error stays on the printer).
bool PrintWindowSnapshot(QWidget& window, int mode);

// The part of the main window's picture that shows the calendar: from the calendar's top left
// corner to the main window's right and bottom edges (pixels).
QRect calendarPictureArea(const QSize& mainWindow, const QPoint& calendarTopLeft);

// File > Print: the calendar month as a picture, after the user agreed; on the journal and the
// planner the Print button of the page shown, when it is enabled; elsewhere nothing.
void mnuFilePrint_Click(frmMDI& mdi);
// File > Print Window: the main window as it looks, after the user agreed.
void mnuFilePrintWindow_Click(frmMDI& mdi);

} // namespace shell
