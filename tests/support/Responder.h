#pragma once

#include "platform/Modal.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace tests {

// One box, chooser or window that the code under test showed.
struct ModalRecord {
    enum class Kind { MessageBox, InputBox, OpenFile, SaveFile, Folder, Window };
    Kind kind = Kind::MessageBox;
    QString title;     // as shown (the program's name when the caller gave none); a window's title
    QString text;      // a message box's text, an input box's prompt, a file dialog's filter
    platform::Icon icon = platform::Icon::None;
    platform::Buttons buttons = platform::Buttons::Ok;
    platform::DefaultButton defaultButton = platform::DefaultButton::First;
    bool hasHelp = false;
    QString preset;    // an input box's default text, a chooser's start folder or file
    QString className; // windows
    QString objectName;
    bool expected = false;
    // What the responder answered.
    platform::Answer answer = platform::Answer::Cancel;
    QString answerText; // input text, chosen path
    int windowResult = QDialog::Rejected;
};

// Answers the program's modal questions in a test, in the order the test scripts them.
// Install one on the stack; it stands in for the desktop until it goes out of scope:
//
//   tests::Responder responder;
//   responder.expectBox("Invalid Goal", platform::Answer::No)
//            .expectWindow<frmSetup>([](frmSetup& w) { QTest::keyClicks(w.txtGoal, "150"); ... });
//
// Each box and window is recorded. One that was not expected (or that differs from the next
// expectation) fails the test, is recorded and is cancelled. Expectations never used fail the
// test when the responder is destroyed. Nothing waits for a human: windows are shown without a
// nested event loop, driven by the test's callback and then closed as the script says.
class Responder : public platform::ModalHandler {
public:
    // How an expected window is closed once its callback has run.
    enum class Finish {
        ByCallback, // the callback closes it with its own clicks; still open afterwards fails the test
        Accept,     // accepted, unless the callback closed it already
        Reject,     // rejected, unless the callback closed it already
    };
    enum class Help { NotPressed, PressedFirst };

    Responder();
    ~Responder() override;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    // A message box with this title (exact), answered with one of its buttons. PressedFirst presses
    // its Help button once before answering (the box must have one).
    Responder& expectBox(const QString& title, platform::Answer answer, Help help = Help::NotPressed);
    Responder& expectInput(const QString& title, const QString& text);
    Responder& expectInputCancelled(const QString& title);
    // File and folder choosers: an empty path answers Cancel.
    Responder& expectOpenFile(const QString& title, const QString& path);
    Responder& expectSaveFile(const QString& title, const QString& path);
    Responder& expectFolder(const QString& title, const QString& path);
    // One of our windows, named by its objectName or its class name (with or without namespace).
    // The callback gets the window shown, with its real controls, and drives it with QTest.
    Responder& expectWindow(const QString& nameOrClass, std::function<void(QDialog&)> drive,
                            Finish finish = Finish::ByCallback);
    template <class Window>
    Responder& expectWindow(std::function<void(Window&)> drive, Finish finish = Finish::ByCallback)
    {
        return expectWindow(QString::fromLatin1(Window::staticMetaObject.className()),
                            [drive = std::move(drive)](QDialog& dialog) {
                                if (auto* window = qobject_cast<Window*>(&dialog))
                                    drive(*window);
                                else
                                    wrongClass(dialog, Window::staticMetaObject.className());
                            },
                            finish);
    }

    const QList<ModalRecord>& records() const { return m_records; }
    // Records of one kind, in order.
    QList<ModalRecord> records(ModalRecord::Kind kind) const;
    int pendingExpectations() const { return static_cast<int>(m_script.size()); }

    platform::Answer messageBox(const platform::MessageBoxRequest& request) override;
    platform::InputResult inputBox(const platform::InputBoxRequest& request) override;
    QString chooseFile(platform::FileDialogKind kind, const platform::FileRequest& request) override;
    QString chooseFolder(const platform::FolderRequest& request) override;
    int showModal(QDialog& dialog, QWidget* owner) override;

private:
    static void wrongClass(const QDialog& dialog, const char* wanted);

    struct Expectation {
        Expectation(ModalRecord::Kind k, QString t) : kind(k), title(std::move(t)) {}
        ModalRecord::Kind kind;
        QString title; // for windows: objectName or class name
        platform::Answer answer = platform::Answer::Ok;
        Help help = Help::NotPressed;
        bool accepted = true;
        QString text;
        std::function<void(QDialog&)> drive;
        Finish finish = Finish::ByCallback;
    };

    // The next expectation when it matches the record; otherwise fails the test and gives none.
    std::optional<Expectation> take(const ModalRecord& record);
    static bool matches(const Expectation& expectation, const ModalRecord& record);
    static QString describe(const ModalRecord& record);
    static QString describe(const Expectation& expectation);
    platform::Answer answerBox(const Expectation& expectation, const platform::MessageBoxRequest& request);
    QString choose(const ModalRecord& record);
    int drive(QDialog& dialog, const Expectation& expectation);

    std::deque<Expectation> m_script;
    QList<ModalRecord> m_records;
    platform::ModalHandler* m_previous = nullptr;
};

} // namespace tests
