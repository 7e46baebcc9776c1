#include "support/Responder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

using platform::Answer;

namespace tests {
namespace {

std::string text(const QString& s) { return s.toStdString(); }

QString kindName(ModalRecord::Kind kind)
{
    switch (kind) {
    case ModalRecord::Kind::MessageBox: return QStringLiteral("message box");
    case ModalRecord::Kind::InputBox: return QStringLiteral("input box");
    case ModalRecord::Kind::OpenFile: return QStringLiteral("open-file dialog");
    case ModalRecord::Kind::SaveFile: return QStringLiteral("save-file dialog");
    case ModalRecord::Kind::Folder: return QStringLiteral("folder dialog");
    case ModalRecord::Kind::Window: return QStringLiteral("window");
    }
    return {};
}

QString buttonsText(platform::Buttons buttons)
{
    QStringList names;
    for (Answer answer : platform::answersOf(buttons))
        names << platform::answerName(answer);
    return names.join(QLatin1Char('/'));
}

ModalRecord::Kind fileKind(platform::FileDialogKind kind)
{
    return kind == platform::FileDialogKind::Open ? ModalRecord::Kind::OpenFile : ModalRecord::Kind::SaveFile;
}

QString unqualified(const QString& className)
{
    const qsizetype colons = className.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? className : className.mid(colons + 2);
}

} // namespace

Responder::Responder() : m_previous(platform::Modal::setHandler(this)) {}

Responder::~Responder()
{
    platform::Modal::setHandler(m_previous);
    for (const Expectation& expectation : m_script)
        ADD_FAILURE() << "Expected " << text(describe(expectation)) << ", but it was never shown";
}

Responder& Responder::expectBox(const QString& title, Answer answer, Help help)
{
    Expectation e{ModalRecord::Kind::MessageBox, title};
    e.answer = answer;
    e.help = help;
    m_script.push_back(std::move(e));
    return *this;
}

Responder& Responder::expectInput(const QString& title, const QString& answerText)
{
    Expectation e{ModalRecord::Kind::InputBox, title};
    e.text = answerText;
    m_script.push_back(std::move(e));
    return *this;
}

Responder& Responder::expectInputCancelled(const QString& title)
{
    Expectation e{ModalRecord::Kind::InputBox, title};
    e.accepted = false;
    m_script.push_back(std::move(e));
    return *this;
}

Responder& Responder::expectOpenFile(const QString& title, const QString& path)
{
    Expectation e{ModalRecord::Kind::OpenFile, title};
    e.text = path;
    m_script.push_back(std::move(e));
    return *this;
}

Responder& Responder::expectSaveFile(const QString& title, const QString& path)
{
    Expectation e{ModalRecord::Kind::SaveFile, title};
    e.text = path;
    m_script.push_back(std::move(e));
    return *this;
}

Responder& Responder::expectFolder(const QString& title, const QString& path)
{
    Expectation e{ModalRecord::Kind::Folder, title};
    e.text = path;
    m_script.push_back(std::move(e));
    return *this;
}

Responder& Responder::expectWindow(const QString& nameOrClass, std::function<void(QDialog&)> driveWindow,
                                   Finish finish)
{
    Expectation e{ModalRecord::Kind::Window, nameOrClass};
    e.drive = std::move(driveWindow);
    e.finish = finish;
    m_script.push_back(std::move(e));
    return *this;
}

QList<ModalRecord> Responder::records(ModalRecord::Kind kind) const
{
    QList<ModalRecord> found;
    for (const ModalRecord& record : m_records) {
        if (record.kind == kind)
            found << record;
    }
    return found;
}

void Responder::wrongClass(const QDialog& dialog, const char* wanted)
{
    ADD_FAILURE() << "Window " << text(dialog.objectName()) << " is a " << dialog.metaObject()->className()
                  << ", not the expected " << wanted;
}

Answer Responder::messageBox(const platform::MessageBoxRequest& request)
{
    ModalRecord record;
    record.kind = ModalRecord::Kind::MessageBox;
    record.title = request.title;
    record.text = request.text;
    record.icon = request.icon;
    record.buttons = request.buttons;
    record.defaultButton = request.defaultButton;
    record.hasHelp = bool(request.onHelp);
    const qsizetype index = m_records.size();
    m_records << record;

    const std::optional<Expectation> expectation = take(record);
    const Answer answer = expectation ? answerBox(*expectation, request) : platform::escapeAnswer(request.buttons);
    m_records[index].expected = expectation.has_value();
    m_records[index].answer = answer;
    return answer;
}

Answer Responder::answerBox(const Expectation& expectation, const platform::MessageBoxRequest& request)
{
    if (expectation.help == Help::PressedFirst) {
        if (request.onHelp)
            request.onHelp();
        else
            ADD_FAILURE() << "The " << text(describe(expectation)) << " has no Help button to press";
    }
    if (!platform::answersOf(request.buttons).contains(expectation.answer)) {
        ADD_FAILURE() << "The answer " << text(platform::answerName(expectation.answer)) << " is not a button of "
                      << text(buttonsText(request.buttons)) << " in message box \"" << text(request.title) << "\"";
        return platform::escapeAnswer(request.buttons);
    }
    return expectation.answer;
}

platform::InputResult Responder::inputBox(const platform::InputBoxRequest& request)
{
    ModalRecord record;
    record.kind = ModalRecord::Kind::InputBox;
    record.title = request.title;
    record.text = request.prompt;
    record.preset = request.defaultText;
    const qsizetype index = m_records.size();
    m_records << record;

    const std::optional<Expectation> expectation = take(record);
    platform::InputResult result;
    if (expectation && expectation->accepted)
        result = {true, expectation->text};
    m_records[index].expected = expectation.has_value();
    m_records[index].answer = result.accepted ? Answer::Ok : Answer::Cancel;
    m_records[index].answerText = result.text;
    return result;
}

QString Responder::chooseFile(platform::FileDialogKind kind, const platform::FileRequest& request)
{
    ModalRecord record;
    record.kind = fileKind(kind);
    record.title = request.title;
    record.text = request.filter;
    record.preset = request.fileName.isEmpty() ? request.folder : request.fileName;
    return choose(record);
}

QString Responder::chooseFolder(const platform::FolderRequest& request)
{
    ModalRecord record;
    record.kind = ModalRecord::Kind::Folder;
    record.title = request.title;
    record.preset = request.startFolder;
    return choose(record);
}

QString Responder::choose(const ModalRecord& shown)
{
    const qsizetype index = m_records.size();
    m_records << shown;
    const std::optional<Expectation> expectation = take(shown);
    const QString path = expectation ? expectation->text : QString();
    m_records[index].expected = expectation.has_value();
    m_records[index].answer = path.isEmpty() ? Answer::Cancel : Answer::Ok;
    m_records[index].answerText = path;
    return path;
}

int Responder::showModal(QDialog& dialog, QWidget* /*owner*/)
{
    ModalRecord record;
    record.kind = ModalRecord::Kind::Window;
    record.title = dialog.windowTitle();
    record.className = QString::fromLatin1(dialog.metaObject()->className());
    record.objectName = dialog.objectName();
    const qsizetype index = m_records.size();
    m_records << record;

    const std::optional<Expectation> expectation = take(record);
    int result = QDialog::Rejected;
    if (expectation) {
        result = drive(dialog, *expectation);
    } else {
        dialog.reject();
        result = dialog.result();
    }
    m_records[index].expected = expectation.has_value();
    m_records[index].windowResult = result;
    m_records[index].answer = result == QDialog::Accepted ? Answer::Ok : Answer::Cancel;
    return result;
}

// Shows the window as exec() would, without its event loop: the test's callback stands in for
// the user, then the window is closed as the script says.
int Responder::drive(QDialog& dialog, const Expectation& expectation)
{
    QPointer<QDialog> window(&dialog);
    const QString name = describe(expectation);
    int result = QDialog::Rejected;
    bool finished = false;
    const QMetaObject::Connection watch = QObject::connect(&dialog, &QDialog::finished, [&](int code) {
        result = code;
        finished = true;
    });

    dialog.setResult(QDialog::Rejected);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    QApplication::processEvents();
    if (expectation.drive)
        expectation.drive(dialog);

    if (window && window->isVisible()) {
        switch (expectation.finish) {
        case Finish::ByCallback:
            ADD_FAILURE() << "The " << text(name) << " was still open after the test's callback";
            window->reject();
            break;
        case Finish::Accept: window->accept(); break;
        case Finish::Reject: window->reject(); break;
        }
    }
    if (window && window->isVisible()) {
        ADD_FAILURE() << "The " << text(name) << " refused to close";
        window->QDialog::done(QDialog::Rejected);
    }
    QObject::disconnect(watch);
    if (!finished && window)
        result = window->result();
    return result;
}

std::optional<Responder::Expectation> Responder::take(const ModalRecord& record)
{
    if (m_script.empty()) {
        ADD_FAILURE() << "Unexpected " << text(describe(record));
        return std::nullopt;
    }
    Expectation next = std::move(m_script.front());
    m_script.pop_front();
    if (!matches(next, record)) {
        ADD_FAILURE() << "Expected " << text(describe(next)) << ", but the program showed " << text(describe(record));
        return std::nullopt;
    }
    return next;
}

bool Responder::matches(const Expectation& expectation, const ModalRecord& record)
{
    if (expectation.kind != record.kind)
        return false;
    if (record.kind != ModalRecord::Kind::Window)
        return expectation.title == record.title;
    return expectation.title == record.objectName || expectation.title == record.className
        || expectation.title == unqualified(record.className);
}

QString Responder::describe(const ModalRecord& record)
{
    switch (record.kind) {
    case ModalRecord::Kind::MessageBox:
        return QStringLiteral("message box \"%1\" (%2): \"%3\"")
            .arg(record.title, buttonsText(record.buttons), record.text);
    case ModalRecord::Kind::InputBox:
        return QStringLiteral("input box \"%1\": \"%2\"").arg(record.title, record.text);
    case ModalRecord::Kind::Window:
        return QStringLiteral("window %1 \"%2\" (%3)").arg(record.objectName, record.title, record.className);
    default:
        return QStringLiteral("%1 \"%2\"").arg(kindName(record.kind), record.title);
    }
}

QString Responder::describe(const Expectation& expectation)
{
    return QStringLiteral("%1 \"%2\"").arg(kindName(expectation.kind), expectation.title);
}

} // namespace tests
