#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace platform {

// The answers keep the numbers the original's message box returned (1 OK .. 7 No); Discard is ours.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, Discard = 8 };
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, RetryDiscardCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
// Which button of the set, counted from the left as the set is listed, has the focus.
enum class DefaultButton { First, Second, Third };

struct MessageBoxRequest {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title; // empty: the program's name
    DefaultButton defaultButton = DefaultButton::First;
    // When given, the buttons' captions in the set's order, in place of the standard ones.
    QList<QString> captions;
    // When set, the box has a Help button that runs this and leaves the box open.
    std::function<void()> onHelp;
};

struct InputBoxRequest {
    QString prompt;
    QString title; // empty: the program's name
    QString defaultText;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
};

// Cancel gives an empty text, as the original's input box did; accepted tells the two apart.
struct InputResult {
    bool accepted = false;
    QString text;
};

enum class FileDialogKind { Open, Save };

struct FileRequest {
    QString title;
    QString folder;   // where the dialog opens
    QString fileName; // preset name, plain or with its folder
    QString filter;   // Qt form: "Text Files (*.txt);;All Files (*)"
    bool confirmOverwrite = false; // the program's save dialogs replaced files without asking
};

struct FolderRequest {
    QString title;
    QString startFolder;
};

// The buttons of a set, in the order the set names them.
QList<Answer> answersOf(Buttons buttons);
// What closing the box without choosing gives: Cancel where the set has it, else its "do nothing" answer.
Answer escapeAnswer(Buttons buttons);
Answer defaultAnswer(Buttons buttons, DefaultButton choice);
QString answerName(Answer answer);

// Whoever answers: the desktop, or a test's responder.
class ModalHandler {
public:
    virtual ~ModalHandler() = default;
    virtual Answer messageBox(const MessageBoxRequest& request) = 0;
    virtual InputResult inputBox(const InputBoxRequest& request) = 0;
    // The chosen path, or "" when cancelled.
    virtual QString chooseFile(FileDialogKind kind, const FileRequest& request) = 0;
    virtual QString chooseFolder(const FolderRequest& request) = 0;
    // Shows one of our windows modally; the result is the dialog's result code.
    virtual int showModal(QDialog& dialog, QWidget* owner) = 0;
};

// Every message box, input box, file or folder chooser and modal window of ours goes through here.
class Modal {
public:
    static Answer messageBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                             const QString& title = {}, DefaultButton defaultButton = DefaultButton::First);
    static Answer messageBox(const MessageBoxRequest& request);

    static InputResult inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
    static InputResult inputBox(const InputBoxRequest& request);

    static QString openFileName(const FileRequest& request);
    static QString saveFileName(const FileRequest& request);
    static QString folder(const QString& title, const QString& startFolder);

    // Written as exec(): returns QDialog::Accepted or Rejected (or done()'s code) once the window has
    // closed; the caller then reads the window's members. The owner, when given, is the window it
    // stands over; otherwise the active window.
    static int showModal(QDialog& dialog, QWidget* owner = nullptr);

    // Installs a handler and returns the one it replaces; nullptr puts the desktop back.
    static ModalHandler* setHandler(ModalHandler* handler);

    // The caption shown for a title: the program's name stands in for an empty one.
    static QString shownTitle(const QString& title);

    // How many boxes and modal windows were opened so far: a door can tell whether its way in
    // brought one.
    static int opened();
};

} // namespace platform
