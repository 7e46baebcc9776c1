#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <deque>
#include <functional>

#include "platform/Modal.h"

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Modal;

namespace {

// The real boxes, with no responder in between, for the length of a test.
class DesktopBoxes {
public:
    DesktopBoxes() : m_previous(Modal::setHandler(nullptr)) {}
    ~DesktopBoxes() { Modal::setHandler(m_previous); }

private:
    platform::ModalHandler* m_previous;
};

// Acts on each modal window as it appears, from inside its own event loop, in order. A window
// that is still open after five seconds is closed and fails the test, so nothing hangs.
class ModalDriver : public QObject {
public:
    explicit ModalDriver(std::deque<std::function<void(QWidget&)>> actions) : m_actions(std::move(actions))
    {
        connect(&m_poll, &QTimer::timeout, this, &ModalDriver::poll);
        m_poll.start(5);
        connect(&m_deadline, &QTimer::timeout, this, [] {
            ADD_FAILURE() << "A modal window was left waiting";
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_deadline.setSingleShot(true);
        m_deadline.start(5000);
    }
    bool done() const { return m_actions.empty(); }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_actions.empty())
            return;
        auto action = std::move(m_actions.front());
        m_actions.pop_front();
        action(*modal);
    }

    std::deque<std::function<void(QWidget&)>> m_actions;
    QTimer m_poll;
    QTimer m_deadline;
};

void clickButton(QWidget& modal, QMessageBox::StandardButton which)
{
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->button(which), nullptr);
    box->button(which)->click();
}

} // namespace

TEST(DesktopModal, MessageBoxShowsTitleTextIconAndDefault)
{
    DesktopBoxes desktop;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QAbstractButton* defaultButton = nullptr;
    QAbstractButton* noButton = nullptr;
    ModalDriver driver({[&](QWidget& modal) {
        auto& box = static_cast<QMessageBox&>(modal);
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        defaultButton = box.defaultButton();
        noButton = box.button(QMessageBox::No);
        clickButton(modal, QMessageBox::Yes);
    }});

    const Answer answer = Modal::messageBox(QStringLiteral("Line one\r\nLine two"), Buttons::YesNo,
                                            Icon::Exclamation, QStringLiteral("Caution"),
                                            platform::DefaultButton::Second);

    EXPECT_TRUE(driver.done());
    EXPECT_EQ(answer, Answer::Yes);
    EXPECT_EQ(title, QStringLiteral("Caution"));
    EXPECT_EQ(text, QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(defaultButton, noButton);
}

TEST(DesktopModal, HelpRunsAndTheQuestionStands)
{
    DesktopBoxes desktop;
    int helpShown = 0;
    ModalDriver driver({[](QWidget& modal) { clickButton(modal, QMessageBox::Help); },
                        [](QWidget& modal) { clickButton(modal, QMessageBox::No); }});
    platform::MessageBoxRequest request;
    request.text = QStringLiteral("Would you like to do this now?");
    request.buttons = Buttons::YesNo;
    request.icon = Icon::Question;
    request.title = QStringLiteral("Plan Feature Unavailable");
    request.onHelp = [&] { ++helpShown; };

    EXPECT_EQ(Modal::messageBox(request), Answer::No);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(helpShown, 1);
}

TEST(DesktopModal, CaptionsNameTheButtonsInTheSetsOrder)
{
    DesktopBoxes desktop;
    QStringList shown;
    QAbstractButton* escape = nullptr;
    QAbstractButton* cancel = nullptr;
    ModalDriver driver({[&](QWidget& modal) {
        auto& box = static_cast<QMessageBox&>(modal);
        for (QMessageBox::StandardButton which : {QMessageBox::Retry, QMessageBox::Discard, QMessageBox::Cancel})
            shown << (box.button(which) ? box.button(which)->text() : QString());
        escape = box.escapeButton();
        cancel = box.button(QMessageBox::Cancel);
        clickButton(modal, QMessageBox::Discard);
    }});
    platform::MessageBoxRequest request;
    request.text = QStringLiteral("Not saved.");
    request.buttons = Buttons::RetryDiscardCancel;
    request.captions = {QStringLiteral("&Try Again"), QStringLiteral("&Close Without Saving"), QStringLiteral("&Stay")};

    EXPECT_EQ(Modal::messageBox(request), Answer::Discard);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(shown, request.captions);
    EXPECT_EQ(escape, cancel);
}

TEST(DesktopModal, InputBoxReturnsTheTypedTextOrCancel)
{
    DesktopBoxes desktop;
    QString shownDefault;
    ModalDriver driver({[&](QWidget& modal) {
                            auto& dialog = static_cast<QInputDialog&>(modal);
                            shownDefault = dialog.textValue();
                            dialog.findChild<QLineEdit*>()->setText(QStringLiteral("typed"));
                            dialog.accept();
                        },
                        [](QWidget& modal) { static_cast<QDialog&>(modal).reject(); }});

    const platform::InputResult typed =
        Modal::inputBox(QStringLiteral("Name:"), QStringLiteral("Ask"), QStringLiteral("preset"));
    const platform::InputResult cancelled =
        Modal::inputBox(QStringLiteral("Name:"), QStringLiteral("Ask"), QStringLiteral("preset"));

    EXPECT_TRUE(driver.done());
    EXPECT_EQ(shownDefault, QStringLiteral("preset"));
    EXPECT_TRUE(typed.accepted);
    EXPECT_EQ(typed.text, QStringLiteral("typed"));
    EXPECT_FALSE(cancelled.accepted);
    EXPECT_EQ(cancelled.text, QString());
}

TEST(DesktopModal, ShowModalWaitsForTheWindowToClose)
{
    DesktopBoxes desktop;
    QDialog dialog;
    auto* box = new QLineEdit(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addWidget(buttons);
    ModalDriver driver({[&](QWidget&) {
        box->setText(QStringLiteral("42"));
        buttons->button(QDialogButtonBox::Ok)->click();
    }});

    EXPECT_EQ(Modal::showModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(box->text(), QStringLiteral("42"));
}
