#include "platform/Modal.h"

#include "platform/DesktopModal.h"
#include "platform/ProgramTitle.h"

#include <QDialog>

namespace platform {
namespace {

ModalHandler*& installedHandler()
{
    static ModalHandler* handler = nullptr;
    return handler;
}

int& openedCount()
{
    static int count = 0;
    return count;
}

// Every box and modal window opens through here.
ModalHandler& handler()
{
    static DesktopModal desktop;
    ++openedCount();
    ModalHandler* installed = installedHandler();
    return installed ? *installed : desktop;
}

} // namespace

QList<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::RetryDiscardCancel: return {Answer::Retry, Answer::Discard, Answer::Cancel};
    }
    return {Answer::Ok};
}

Answer escapeAnswer(Buttons buttons)
{
    const QList<Answer> answers = answersOf(buttons);
    if (answers.contains(Answer::Cancel))
        return Answer::Cancel;
    if (answers.contains(Answer::No))
        return Answer::No;
    return answers.first(); // Ok, or Abort
}

Answer defaultAnswer(Buttons buttons, DefaultButton choice)
{
    const QList<Answer> answers = answersOf(buttons);
    const auto index = static_cast<qsizetype>(choice);
    return index < answers.size() ? answers.at(index) : answers.first();
}

QString answerName(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Abort: return QStringLiteral("Abort");
    case Answer::Retry: return QStringLiteral("Retry");
    case Answer::Ignore: return QStringLiteral("Ignore");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    case Answer::Discard: return QStringLiteral("Discard");
    }
    return {};
}

Answer Modal::messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                         DefaultButton defaultButton)
{
    MessageBoxRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    request.title = title;
    request.defaultButton = defaultButton;
    return messageBox(request);
}

Answer Modal::messageBox(const MessageBoxRequest& request)
{
    MessageBoxRequest shown = request;
    shown.title = shownTitle(request.title);
    return handler().messageBox(shown);
}

InputResult Modal::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    InputBoxRequest request;
    request.prompt = prompt;
    request.title = title;
    request.defaultText = defaultText;
    return inputBox(request);
}

InputResult Modal::inputBox(const InputBoxRequest& request)
{
    InputBoxRequest shown = request;
    shown.title = shownTitle(request.title);
    InputResult result = handler().inputBox(shown);
    if (!result.accepted)
        result.text.clear();
    return result;
}

QString Modal::openFileName(const FileRequest& request)
{
    return handler().chooseFile(FileDialogKind::Open, request);
}

QString Modal::saveFileName(const FileRequest& request)
{
    return handler().chooseFile(FileDialogKind::Save, request);
}

QString Modal::folder(const QString& title, const QString& startFolder)
{
    return handler().chooseFolder(FolderRequest{title, startFolder});
}

int Modal::showModal(QDialog& dialog, QWidget* owner)
{
    return handler().showModal(dialog, owner);
}

ModalHandler* Modal::setHandler(ModalHandler* newHandler)
{
    ModalHandler* previous = installedHandler();
    installedHandler() = newHandler;
    return previous;
}

int Modal::opened() { return openedCount(); }

QString Modal::shownTitle(const QString& title)
{
    return title.isEmpty() ? programTitle() : title;
}

} // namespace platform
