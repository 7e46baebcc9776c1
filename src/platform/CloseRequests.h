#pragma once

class QApplication;
class QWindow;

namespace platform {

// A window manager, a task bar or another program asks for a window's close by sending it
// WM_DELETE_WINDOW. Qt passes over such a request, without a word, for a window a modal window
// blocks. Once answerBlockedCloses() has run, that request is answered: by the modal window in the
// way, which comes to the front and takes the keyboard with the desktop's bell, as the window the
// user has to answer first; or, where the modal window Qt counts is not shown, by closing the window
// as asked. Off X11 nothing is installed.
void answerBlockedCloses(QApplication& app);

// Whether Qt last told the window that a modal window blocks it.
bool closesBlocked(const QWindow& window);

} // namespace platform
