#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ProgramTitle.h"
#include "platform/Modal.h"
#include "support/Responder.h"

using platform::Answer;
using platform::Buttons;
using platform::DefaultButton;
using platform::Icon;
using platform::Modal;
using tests::ModalRecord;
using tests::Responder;

namespace {

// A small window of ours: a name box and OK/Cancel, OK asking first when the name is empty.
class NameDialog : public QDialog {
    Q_OBJECT
public:
    NameDialog()
    {
        setObjectName(QStringLiteral("frmName"));
        setWindowTitle(QStringLiteral("Your Name"));
        txtName = new QLineEdit(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
        cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtName);
        layout->addWidget(cmdOK);
        layout->addWidget(cmdCancel);
        connect(cmdOK, &QPushButton::clicked, this, &NameDialog::okClicked);
        connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    QLineEdit* txtName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void okClicked()
    {
        if (txtName->text().isEmpty()
            && Modal::messageBox(QStringLiteral("Keep an empty name?"), Buttons::YesNo, Icon::Question,
                                 QStringLiteral("No Name"))
                   == Answer::No)
            return;
        accept();
    }
};

void clickOk(NameDialog& window) { QTest::mouseClick(window.cmdOK, Qt::LeftButton); }

} // namespace

TEST(Modal, MessageBoxIsAnsweredAndRecorded)
{
    Responder responder;
    responder.expectBox(QStringLiteral("Invalid Goal"), Answer::No);

    const Answer answer = Modal::messageBox(QStringLiteral("The goal that you entered is invalid.  Continue?"),
                                            Buttons::YesNo, Icon::Question, QStringLiteral("Invalid Goal"),
                                            DefaultButton::Second);

    EXPECT_EQ(answer, Answer::No);
    ASSERT_EQ(responder.records().size(), 1);
    const ModalRecord& box = responder.records().first();
    EXPECT_EQ(box.kind, ModalRecord::Kind::MessageBox);
    EXPECT_EQ(box.title, QStringLiteral("Invalid Goal"));
    EXPECT_EQ(box.text, QStringLiteral("The goal that you entered is invalid.  Continue?"));
    EXPECT_EQ(box.icon, Icon::Question);
    EXPECT_EQ(box.buttons, Buttons::YesNo);
    EXPECT_EQ(box.defaultButton, DefaultButton::Second);
    EXPECT_FALSE(box.hasHelp);
    EXPECT_TRUE(box.expected);
    EXPECT_EQ(box.answer, Answer::No);
}

TEST(Modal, BoxWithoutTitleShowsTheProgramName)
{
    Responder responder;
    responder.expectBox(platform::programTitle(), Answer::Ok);
    Modal::messageBox(QStringLiteral("Done."));
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_FALSE(responder.records().first().title.isEmpty());
}

TEST(Modal, HelpIsPressedBeforeTheAnswer)
{
    Responder responder;
    responder.expectBox(QStringLiteral("Error Opening Web Browser"), Answer::Ok, Responder::Help::PressedFirst);
    int helpShown = 0;
    platform::MessageBoxRequest request;
    request.text = QStringLiteral("There was a problem opening your default web browser.");
    request.title = QStringLiteral("Error Opening Web Browser");
    request.icon = Icon::Critical;
    request.onHelp = [&] { ++helpShown; };

    EXPECT_EQ(Modal::messageBox(request), Answer::Ok);
    EXPECT_EQ(helpShown, 1);
    EXPECT_TRUE(responder.records().first().hasHelp);
}

TEST(Modal, InputBoxIsAnsweredOrCancelled)
{
    Responder responder;
    responder.expectInput(QStringLiteral("View/Change Password"), QStringLiteral("secret"))
        .expectInputCancelled(QStringLiteral("View/Change Password"));

    const platform::InputResult typed =
        Modal::inputBox(QStringLiteral("Enter the new password:"), QStringLiteral("View/Change Password"),
                        QStringLiteral("old"));
    EXPECT_TRUE(typed.accepted);
    EXPECT_EQ(typed.text, QStringLiteral("secret"));

    const platform::InputResult cancelled =
        Modal::inputBox(QStringLiteral("Enter the new password:"), QStringLiteral("View/Change Password"),
                        QStringLiteral("old"));
    EXPECT_FALSE(cancelled.accepted);
    EXPECT_EQ(cancelled.text, QString()) << "Cancel gives an empty text, as the original did";

    const QList<ModalRecord> inputs = responder.records(ModalRecord::Kind::InputBox);
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(inputs[0].text, QStringLiteral("Enter the new password:"));
    EXPECT_EQ(inputs[0].preset, QStringLiteral("old"));
    EXPECT_EQ(inputs[1].answer, Answer::Cancel);
}

TEST(Modal, FileAndFolderChoosersAreAnswered)
{
    Responder responder;
    responder.expectSaveFile(QStringLiteral("Export Weight Loss Data"), QStringLiteral("/tmp/out.txt"))
        .expectOpenFile(QStringLiteral("Select a Sound File"), QString())
        .expectFolder(QStringLiteral("Please select the folder"), QStringLiteral("/tmp"));

    platform::FileRequest save;
    save.title = QStringLiteral("Export Weight Loss Data");
    save.folder = QStringLiteral("/home/someone");
    save.fileName = QStringLiteral("tlg_export.txt");
    save.filter = QStringLiteral("Text Files (*.txt);;All Files (*)");
    EXPECT_EQ(Modal::saveFileName(save), QStringLiteral("/tmp/out.txt"));

    platform::FileRequest open;
    open.title = QStringLiteral("Select a Sound File");
    EXPECT_EQ(Modal::openFileName(open), QString()) << "an empty path answers Cancel";

    EXPECT_EQ(Modal::folder(QStringLiteral("Please select the folder"), QStringLiteral("/var")),
              QStringLiteral("/tmp"));

    ASSERT_EQ(responder.records().size(), 3);
    EXPECT_EQ(responder.records()[0].kind, ModalRecord::Kind::SaveFile);
    EXPECT_EQ(responder.records()[0].preset, QStringLiteral("tlg_export.txt"));
    EXPECT_EQ(responder.records()[0].text, QStringLiteral("Text Files (*.txt);;All Files (*)"));
    EXPECT_EQ(responder.records()[1].answer, Answer::Cancel);
    EXPECT_EQ(responder.records()[2].preset, QStringLiteral("/var"));
}

TEST(Modal, OurWindowIsDrivenThroughItsRealControls)
{
    Responder responder;
    responder.expectWindow<NameDialog>([](NameDialog& window) {
        EXPECT_TRUE(window.isVisible());
        window.txtName->setFocus();
        QTest::keyClicks(window.txtName, QStringLiteral("Avery"));
        clickOk(window);
    });

    NameDialog dialog;
    const int result = Modal::showModal(dialog);

    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.txtName->text(), QStringLiteral("Avery")) << "the caller reads what was typed";
    EXPECT_FALSE(dialog.isVisible());
    const QList<ModalRecord> windows = responder.records(ModalRecord::Kind::Window);
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0].objectName, QStringLiteral("frmName"));
    EXPECT_EQ(windows[0].title, QStringLiteral("Your Name"));
    EXPECT_EQ(windows[0].windowResult, QDialog::Accepted);
}

TEST(Modal, BoxesAskedFromInsideAWindowFollowTheScript)
{
    Responder responder;
    responder.expectWindow(QStringLiteral("frmName"), [](QDialog& window) {
        clickOk(static_cast<NameDialog&>(window)); // empty name: asks, answered No, stays open
        EXPECT_TRUE(window.isVisible());
        clickOk(static_cast<NameDialog&>(window)); // asks again, answered Yes, closes
    });
    responder.expectBox(QStringLiteral("No Name"), Answer::No).expectBox(QStringLiteral("No Name"), Answer::Yes);

    NameDialog dialog;
    EXPECT_EQ(Modal::showModal(dialog), QDialog::Accepted);
    ASSERT_EQ(responder.records().size(), 3);
    EXPECT_EQ(responder.records()[0].kind, ModalRecord::Kind::Window);
    EXPECT_EQ(responder.records()[1].answer, Answer::No);
    EXPECT_EQ(responder.records()[2].answer, Answer::Yes);
}

TEST(Modal, ScriptedFinishClosesTheWindow)
{
    Responder responder;
    responder
        .expectWindow(QStringLiteral("NameDialog"),
                      [](QDialog& window) { QTest::keyClicks(static_cast<NameDialog&>(window).txtName, "x"); },
                      Responder::Finish::Reject)
        .expectWindow(QStringLiteral("frmName"), {}, Responder::Finish::Accept);

    NameDialog first;
    EXPECT_EQ(Modal::showModal(first), QDialog::Rejected);
    EXPECT_FALSE(first.isVisible());
    NameDialog second;
    EXPECT_EQ(Modal::showModal(second), QDialog::Accepted);
}

TEST(Modal, UnexpectedBoxFailsTheTestAndIsCancelled)
{
    Responder responder;
    Answer answer = Answer::Ok;
    EXPECT_NONFATAL_FAILURE(answer = Modal::messageBox(QStringLiteral("Log off now?"), Buttons::OkCancel,
                                                       Icon::Question, QStringLiteral("Trimlog Vexa")),
                            "Unexpected message box \"Trimlog Vexa\"");
    EXPECT_EQ(answer, Answer::Cancel);
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_FALSE(responder.records().first().expected);
    EXPECT_EQ(responder.records().first().text, QStringLiteral("Log off now?"));
}

TEST(Modal, UnexpectedYesNoBoxIsAnsweredNo)
{
    Responder responder;
    Answer answer = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = Modal::messageBox(QStringLiteral("Sure?"), Buttons::YesNo), "Sure?");
    EXPECT_EQ(answer, Answer::No);
}

TEST(Modal, UnexpectedWindowFailsAndIsRejectedWithoutShowing)
{
    Responder responder;
    NameDialog dialog;
    int result = QDialog::Accepted;
    EXPECT_NONFATAL_FAILURE(result = Modal::showModal(dialog), "Unexpected window frmName");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Modal, BoxOtherThanTheExpectedOneFails)
{
    Responder responder;
    responder.expectBox(QStringLiteral("Print Notes?"), Answer::Ok);
    Answer answer = Answer::Ok;
    EXPECT_NONFATAL_FAILURE(answer = Modal::messageBox(QStringLiteral("Nothing to print."), Buttons::OkCancel,
                                                       Icon::Exclamation, QStringLiteral("No Data to Print")),
                            "Expected message box \"Print Notes?\", but the program showed");
    EXPECT_EQ(answer, Answer::Cancel);
    EXPECT_EQ(responder.pendingExpectations(), 0);
}

TEST(Modal, AnswerThatIsNotAButtonFails)
{
    Responder responder;
    responder.expectBox(QStringLiteral("Print Chart"), Answer::Yes);
    Answer answer = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(
        answer = Modal::messageBox(QStringLiteral("Print?"), Buttons::OkCancel, Icon::Question,
                                   QStringLiteral("Print Chart")),
        "is not a button of OK/Cancel");
    EXPECT_EQ(answer, Answer::Cancel);
}

TEST(Modal, WindowLeftOpenByTheCallbackFails)
{
    Responder responder;
    responder.expectWindow(QStringLiteral("frmName"), [](QDialog&) {});
    NameDialog dialog;
    int result = QDialog::Accepted;
    EXPECT_NONFATAL_FAILURE(result = Modal::showModal(dialog), "still open after the test's callback");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Modal, ExpectationNeverUsedFailsAtTheEnd)
{
    EXPECT_NONFATAL_FAILURE(
        {
            Responder responder;
            responder.expectBox(QStringLiteral("Export Data"), Answer::Yes);
        },
        "Expected message box \"Export Data\", but it was never shown");
}

TEST(Modal, RespondersNest)
{
    Responder outer;
    outer.expectBox(QStringLiteral("Outer"), Answer::Ok);
    {
        Responder inner;
        inner.expectBox(QStringLiteral("Inner"), Answer::Ok);
        Modal::messageBox(QStringLiteral("a"), Buttons::Ok, Icon::None, QStringLiteral("Inner"));
        EXPECT_EQ(outer.records().size(), 0);
    }
    Modal::messageBox(QStringLiteral("b"), Buttons::Ok, Icon::None, QStringLiteral("Outer"));
    EXPECT_EQ(outer.records().size(), 1);
}

struct ButtonSetCase {
    Buttons buttons;
    QList<Answer> answers;
    Answer escape;
    Answer secondDefault;
};

class ButtonSets : public ::testing::TestWithParam<ButtonSetCase> {};

TEST_P(ButtonSets, OrderEscapeAndDefault)
{
    const ButtonSetCase& c = GetParam();
    EXPECT_EQ(platform::answersOf(c.buttons), c.answers);
    EXPECT_EQ(platform::escapeAnswer(c.buttons), c.escape);
    EXPECT_EQ(platform::defaultAnswer(c.buttons, DefaultButton::First), c.answers.first());
    EXPECT_EQ(platform::defaultAnswer(c.buttons, DefaultButton::Second), c.secondDefault);
}

INSTANTIATE_TEST_SUITE_P(
    Modal, ButtonSets,
    ::testing::Values(ButtonSetCase{Buttons::Ok, {Answer::Ok}, Answer::Ok, Answer::Ok},
                      ButtonSetCase{Buttons::OkCancel, {Answer::Ok, Answer::Cancel}, Answer::Cancel, Answer::Cancel},
                      ButtonSetCase{Buttons::AbortRetryIgnore, {Answer::Abort, Answer::Retry, Answer::Ignore},
                                    Answer::Abort, Answer::Retry},
                      ButtonSetCase{Buttons::YesNoCancel, {Answer::Yes, Answer::No, Answer::Cancel}, Answer::Cancel,
                                    Answer::No},
                      ButtonSetCase{Buttons::YesNo, {Answer::Yes, Answer::No}, Answer::No, Answer::No},
                      ButtonSetCase{Buttons::RetryCancel, {Answer::Retry, Answer::Cancel}, Answer::Cancel,
                                    Answer::Cancel},
                      ButtonSetCase{Buttons::RetryDiscardCancel, {Answer::Retry, Answer::Discard, Answer::Cancel},
                                    Answer::Cancel, Answer::Discard}));

#include "ModalTest.moc"
