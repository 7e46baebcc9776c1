#include "platform/DesktopModal.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace platform {
namespace {

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Discard: return QMessageBox::Discard;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The program's texts break lines with CR LF; a label wants LF alone.
QString shownText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

QMessageBox* buildBox(const MessageBoxRequest& request, QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(request.title);
    box->setTextFormat(Qt::PlainText); // the text is never read as markup
    box->setText(shownText(request.text));
    box->setIcon(qtIcon(request.icon));
    const QList<Answer> answers = answersOf(request.buttons);
    for (qsizetype i = 0; i < answers.size(); ++i) {
        QPushButton* button = box->addButton(standardButton(answers.at(i)));
        if (i < request.captions.size())
            button->setText(request.captions.at(i));
    }
    box->setDefaultButton(standardButton(defaultAnswer(request.buttons, request.defaultButton)));
    box->setEscapeButton(box->button(standardButton(escapeAnswer(request.buttons))));
    return box;
}

Answer clickedAnswer(QMessageBox& box, Buttons buttons)
{
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (Answer answer : answersOf(buttons)) {
        if (standardButton(answer) == clicked)
            return answer;
    }
    return escapeAnswer(buttons);
}

QString startPath(const FileRequest& request)
{
    if (request.fileName.isEmpty())
        return request.folder;
    if (request.folder.isEmpty() || QDir::isAbsolutePath(request.fileName))
        return request.fileName;
    return QDir(request.folder).filePath(request.fileName);
}

} // namespace

QWidget* DesktopModal::activeWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

Answer DesktopModal::messageBox(const MessageBoxRequest& request)
{
    QPointer<QMessageBox> box = buildBox(request, activeWindow());
    QPushButton* help = request.onHelp ? box->addButton(QMessageBox::Help) : nullptr;
    for (;;) {
        box->exec();
        if (!box)
            return escapeAnswer(request.buttons);
        // Help leaves the question standing: run it and ask again.
        if (!help || box->clickedButton() != help)
            break;
        request.onHelp();
        if (!box)
            return escapeAnswer(request.buttons);
    }
    const Answer answer = clickedAnswer(*box, request.buttons);
    delete box;
    return answer;
}

InputResult DesktopModal::inputBox(const InputBoxRequest& request)
{
    QPointer<QInputDialog> dialog = new QInputDialog(activeWindow());
    dialog->setWindowTitle(request.title);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setLabelText(shownText(request.prompt));
    dialog->setTextEchoMode(request.echo);
    dialog->setTextValue(request.defaultText);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return {};
    InputResult result{accepted, accepted ? dialog->textValue() : QString()};
    delete dialog;
    return result;
}

QString DesktopModal::chooseFile(FileDialogKind kind, const FileRequest& request)
{
    if (kind == FileDialogKind::Open)
        return QFileDialog::getOpenFileName(activeWindow(), request.title, startPath(request), request.filter);
    QFileDialog::Options options;
    if (!request.confirmOverwrite)
        options |= QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(activeWindow(), request.title, startPath(request), request.filter,
                                        nullptr, options);
}

QString DesktopModal::chooseFolder(const FolderRequest& request)
{
    return QFileDialog::getExistingDirectory(activeWindow(), request.title, request.startFolder,
                                             QFileDialog::ShowDirsOnly);
}

int DesktopModal::showModal(QDialog& dialog, QWidget* owner)
{
    QWidget* over = owner ? owner->window() : activeWindow();
    if (over && over != &dialog && !dialog.parentWidget()) {
        // Stand over the owner without taking it as parent: the caller keeps the window's lifetime.
        dialog.winId();
        if (QWindow* handle = dialog.windowHandle())
            handle->setTransientParent(over->windowHandle());
    }
    return dialog.exec();
}

} // namespace platform
