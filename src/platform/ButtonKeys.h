#pragma once

class QApplication;

namespace platform {

// Return and Enter press the push button that holds the keys in every dialog, as Space does. Qt
// presses a focused button on Return only when it is an auto-default one, and our dialogs turn that
// off wherever a Return in their boxes must press no button by chance; their buttons were left deaf
// to Return. A Return on any other control still goes to the dialog's own default button, if it has
// one. A held Return's repeats press nothing: the Return that opened a box does not answer it.
// Installed once however often called.
void pressFocusedButtonsOnReturn(QApplication& app);

} // namespace platform
