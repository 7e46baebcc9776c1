#include <gtest/gtest.h>

#include "ProfilesFixture.h"
#include "core/MainState.h"
#include "platform/Modal.h"
#include "profiles/PasswordEchoStyle.h"
#include "profiles/PasswordEntry.h"
#include "profiles/ProfilePassword.h"
#include "profiles/ProfileSwitch.h"
#include "profiles/frmPassword.h"
#include "support/Responder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using profiles::CheckProfilePassword;
using profiles::frmPassword;
using testprofiles::hashOf;
using tests::ModalRecord;
using tests::Responder;

namespace {

void type(frmPassword& window, const QString& text)
{
    QTest::keyClicks(window.txtEnteredPassword, text);
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);
}

void cancel(frmPassword& window) { QTest::mouseClick(window.cmdCancel, Qt::LeftButton); }

// Every text a user could see or reach in the window's controls.
QStringList textsOf(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        texts << child->toolTip() << child->whatsThis() << child->accessibleName() << child->accessibleDescription();
        if (const auto* box = qobject_cast<const QLineEdit*>(child))
            texts << box->text() << box->placeholderText() << box->displayText();
        if (const auto* label = qobject_cast<const QLabel*>(child))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(child))
            texts << button->text();
        if (const auto* list = qobject_cast<const QComboBox*>(child))
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i) << list->itemData(i).toString()
                      << list->itemData(i, Qt::ToolTipRole).toString();
    }
    return texts;
}

void expectNoHashShown(const QWidget& window, const QStringList& hashes)
{
    for (const QString& text : textsOf(window)) {
        EXPECT_FALSE(text.contains("pbkdf2")) << qPrintable(text);
        for (const QString& hash : hashes) {
            EXPECT_FALSE(text.contains(hash.section('$', 2, 2))) << "salt shown in " << qPrintable(text);
            EXPECT_FALSE(text.contains(hash.section('$', 3, 3))) << "hash shown in " << qPrintable(text);
        }
    }
}

class PasswordPromptTest : public testprofiles::ProfilesTest {
protected:
    void SetUp() override
    {
        ProfilesTest::SetUp();
        addProfile(5, "Alice", hashOf("Secret1"));
        addProfile(6, "Bob", hashOf("Other2"));
        addProfile(7, "Carol");
        core::mainState().CurrentPersonID = "-2";
        core::mainState().LastPersonID = "7";
    }
};

} // namespace

TEST_F(PasswordPromptTest, ProtectedProfileOpensWithItsPasswordTypedInAnyCase)
{
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) {
        EXPECT_EQ(w.windowTitle(), "Enter Password");
        EXPECT_TRUE(w.pnlPersonName->isVisible());
        EXPECT_EQ(w.pnlPersonName->text(), "Alice");
        EXPECT_FALSE(w.cboPassword->isVisible());
        EXPECT_FALSE(w.pnlPassword1->isVisible());
        EXPECT_EQ(w.SSPanel1->text(), "This profile is protected by a password!  Please enter the password now and "
                                      "click <OK> to continue.");
        EXPECT_TRUE(w.txtEnteredPassword->text().isEmpty());
        EXPECT_EQ(w.focusWidget(), w.txtEnteredPassword);
        type(w, "sECRET1");
    });
    profiles::LoadData("5");
    EXPECT_TRUE(core::mainState().PasswordAccepted);
    EXPECT_EQ(core::mainState().CurrentPersonID, "5");
    EXPECT_EQ(core::mainState().LastPersonID, "5");
}

TEST_F(PasswordPromptTest, WithoutItsPasswordTheProfileStaysClosed)
{
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) {
                 type(w, "Other2");
                 EXPECT_TRUE(w.isVisible()) << "a refused entry keeps the prompt open";
                 EXPECT_TRUE(w.txtEnteredPassword->text().isEmpty());
                 EXPECT_EQ(w.focusWidget(), w.txtEnteredPassword);
                 cancel(w);
             })
        .expectBox("Invalid Password", platform::Answer::Ok);
    profiles::LoadData("5");

    const QList<ModalRecord> boxes = responder.records(ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "The password that you entered is invalid.  Please try again.");
    EXPECT_EQ(boxes[0].icon, platform::Icon::Critical);
    EXPECT_EQ(boxes[0].buttons, platform::Buttons::Ok);
    EXPECT_FALSE(core::mainState().PasswordAccepted);
    EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
    EXPECT_EQ(core::mainState().LastPersonID, "7");
    EXPECT_TRUE(hookLines.isEmpty()) << "nothing of the switch ran: " << qPrintable(hookLines.join(", "));
}

TEST_F(PasswordPromptTest, RightPasswordAfterAWrongOneAccepts)
{
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) {
                 type(w, "wrong");
                 type(w, "Secret1");
             })
        .expectBox("Invalid Password", platform::Answer::Ok);
    CheckProfilePassword("5", false);
    EXPECT_TRUE(core::mainState().PasswordAccepted);
}

TEST_F(PasswordPromptTest, SpacesAroundThePasswordAreRefused)
{
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) {
                 type(w, " Secret1");
                 type(w, "Secret1 ");
                 cancel(w);
             })
        .expectBox("Invalid Password", platform::Answer::Ok)
        .expectBox("Invalid Password", platform::Answer::Ok);
    CheckProfilePassword("5", false);
    EXPECT_FALSE(core::mainState().PasswordAccepted);
}

TEST_F(PasswordPromptTest, ClosingTheWindowIsCancel)
{
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) {
        QTest::keyClicks(w.txtEnteredPassword, "Secret1");
        w.close();
    });
    CheckProfilePassword("5", false);
    EXPECT_FALSE(core::mainState().PasswordAccepted);
    EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
}

TEST_F(PasswordPromptTest, SamplesReservedIdsAndUnprotectedProfilesOpenWithoutAWindow)
{
    exec("UPDATE people SET Password = ? WHERE PersonID IN (-1, -2);", {hashOf("Secret1")});
    Responder responder; // no window expected
    for (const QString id : {"-1", "-2", "-3", "-4", "0", "7", "42", ""}) {
        core::mainState().PasswordAccepted = false;
        CheckProfilePassword(id, false);
        EXPECT_TRUE(core::mainState().PasswordAccepted) << qPrintable(id);
        CheckProfilePassword(id, true);
        EXPECT_TRUE(core::mainState().PasswordAccepted) << qPrintable(id);
    }
    EXPECT_TRUE(responder.records().isEmpty());
}

TEST_F(PasswordPromptTest, TheStoredHashNeverReachesAControl)
{
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) {
                 expectNoHashShown(w, {hashOf("Secret1")});
                 type(w, "Secret1");
             })
        .expectWindow<frmPassword>([](frmPassword& w) {
            expectNoHashShown(w, {hashOf("Secret1"), hashOf("Other2")});
            w.cboPassword->setCurrentIndex(1);
            expectNoHashShown(w, {hashOf("Secret1"), hashOf("Other2")});
            type(w, "nope");
            expectNoHashShown(w, {hashOf("Secret1"), hashOf("Other2")});
            cancel(w);
        })
        .expectBox("Invalid Password", platform::Answer::Ok);
    CheckProfilePassword("5", false);
    CheckProfilePassword("5", true);
    EXPECT_FALSE(errorLog().contains("pbkdf2"));
}

// A password an older file keeps in the clear is shown nowhere either, before or after an entry.
TEST_F(PasswordPromptTest, APlainStoredPasswordNeverReachesAControl)
{
    exec("UPDATE people SET Password = 'Hidden Word' WHERE PersonID = 6;");
    const auto expectNotShown = [](const frmPassword& w) {
        for (const QString& text : textsOf(w))
            EXPECT_FALSE(text.contains("hidden word", Qt::CaseInsensitive)) << qPrintable(text);
    };
    Responder responder;
    responder.expectWindow<frmPassword>([&](frmPassword& w) {
                 expectNotShown(w);
                 type(w, "nope");
                 expectNotShown(w);
                 cancel(w);
             })
        .expectBox("Invalid Password", platform::Answer::Ok)
        .expectWindow<frmPassword>([&](frmPassword& w) {
            w.cboPassword->setCurrentIndex(1);
            expectNotShown(w);
            type(w, "HIDDEN WORD");
        });
    CheckProfilePassword("6", false);
    CheckProfilePassword("5", true);
    EXPECT_EQ(core::mainState().CurrentPersonID, "6");
    EXPECT_FALSE(errorLog().contains("hidden", Qt::CaseInsensitive));
}

TEST_F(PasswordPromptTest, EntryShowsStars)
{
    frmPassword window;
    QTest::keyClicks(window.txtEnteredPassword, "abc");
    EXPECT_EQ(window.txtEnteredPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window.txtEnteredPassword->displayText(), "***");
    EXPECT_EQ(window.txtEnteredPassword->text(), "abc");
}

TEST_F(PasswordPromptTest, ListModeOpensTheChosenProfileWithItsPassword)
{
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) {
        EXPECT_TRUE(w.cboPassword->isVisible());
        EXPECT_TRUE(w.pnlPassword1->isVisible());
        EXPECT_TRUE(w.pnlPassword2->isVisible());
        EXPECT_FALSE(w.pnlPersonName->isVisible());
        EXPECT_EQ(w.SSPanel1->text(), "Please choose a profile from the list and enter the password (if any).  Click "
                                      "<OK> to continue or <Cancel> to load a sample profile instead.");
        ASSERT_EQ(w.cboPassword->count(), 3);
        EXPECT_EQ(w.cboPassword->itemText(0), "Alice");
        EXPECT_EQ(w.cboPassword->itemText(1), "Bob");
        EXPECT_EQ(w.cboPassword->itemText(2), "Carol");
        EXPECT_EQ(w.cboPassword->currentText(), "Alice");
        w.cboPassword->setFocus();
        QTest::keyClick(w.cboPassword, Qt::Key_Down);
        EXPECT_EQ(w.cboPassword->currentText(), "Bob");
        type(w, "OTHER2");
    });
    CheckProfilePassword("5", true);
    EXPECT_TRUE(core::mainState().PasswordAccepted);
    EXPECT_EQ(core::mainState().CurrentPersonID, "6");
    EXPECT_EQ(core::mainState().LastPersonID, "6");
}

TEST_F(PasswordPromptTest, ListModeOpensAProfileWithoutPasswordOnAnEmptyEntry)
{
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) {
        w.cboPassword->setCurrentIndex(2);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    CheckProfilePassword("6", true);
    EXPECT_TRUE(core::mainState().PasswordAccepted);
    EXPECT_EQ(core::mainState().CurrentPersonID, "7");
    EXPECT_EQ(core::mainState().LastPersonID, "7");
}

TEST_F(PasswordPromptTest, ListModeCancelLeavesTheCurrentProfile)
{
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) { cancel(w); });
    CheckProfilePassword("5", true);
    EXPECT_FALSE(core::mainState().PasswordAccepted);
    EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
    EXPECT_EQ(core::mainState().LastPersonID, "7");
}

// A password set is a password asked, also for the only profile of the multi-profile edition.
TEST_F(PasswordPromptTest, ASoleProfileOfTheMultiProfileEditionIsStillAskedItsPassword)
{
    exec("DELETE FROM people WHERE PersonID IN (6, 7);");
    core::mainState().Crew = true;
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) {
        EXPECT_TRUE(w.isVisible()) << "the prompt waits for the password";
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible()) << "an empty entry opens nothing";
        cancel(w);
    });
    responder.expectBox("Invalid Password", platform::Answer::Ok);
    CheckProfilePassword("5", false);
    EXPECT_FALSE(core::mainState().PasswordAccepted);
}

TEST_F(PasswordPromptTest, LogOnModeOfTheMultiProfileEditionStillAsks)
{
    exec("DELETE FROM people WHERE PersonID IN (6, 7);");
    core::mainState().Crew = true;
    core::mainState().CrewLoginMode = true;
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) { cancel(w); });
    CheckProfilePassword("5", false);
    EXPECT_FALSE(core::mainState().PasswordAccepted);
}

// A damaged hash, and the marker of a password still to be set, open no profile: not with their
// own text, not with the password the hash was made of, not with an empty entry.
TEST_F(PasswordPromptTest, ADamagedHashOrTheMarkerKeepsTheProfileClosed)
{
    const QString damaged = hashOf("Other2").left(40);
    exec("UPDATE people SET Password = ? WHERE PersonID = 5;", {profiles::passwordToBeSet()});
    exec("UPDATE people SET Password = ? WHERE PersonID = 6;", {damaged});
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) {
                 type(w, profiles::passwordToBeSet());
                 cancel(w);
             })
        .expectBox("Invalid Password", platform::Answer::Ok)
        .expectWindow<frmPassword>([damaged](frmPassword& w) {
            type(w, "Other2");
            type(w, damaged);
            type(w, "");
            cancel(w);
        })
        .expectBox("Invalid Password", platform::Answer::Ok)
        .expectBox("Invalid Password", platform::Answer::Ok)
        .expectBox("Invalid Password", platform::Answer::Ok);
    profiles::LoadData("5");
    EXPECT_FALSE(core::mainState().PasswordAccepted);
    profiles::LoadData("6");
    EXPECT_FALSE(core::mainState().PasswordAccepted);
    EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
    EXPECT_EQ(scalar("SELECT Password FROM people WHERE PersonID = 6;").toString(), damaged) << "left as it was";
}

TEST_F(PasswordPromptTest, AReadErrorKeepsTheProfileClosed)
{
    exec("ALTER TABLE people RENAME COLUMN Password TO Secret;");
    Responder responder; // no window: there is nothing to compare with
    for (const bool showHint : {false, true}) {
        core::mainState().PasswordAccepted = true;
        CheckProfilePassword("5", showHint);
        EXPECT_FALSE(core::mainState().PasswordAccepted);
    }
    profiles::LoadData("5");
    EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
    EXPECT_TRUE(errorLog().contains("basMain, CheckProfilePassword, Profile 5 was not opened"));
    EXPECT_TRUE(responder.records().isEmpty());
}

TEST_F(PasswordPromptTest, AnIdWrittenAnotherWayIsStillTheProtectedProfile)
{
    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) { cancel(w); })
        .expectWindow<frmPassword>([](frmPassword& w) { cancel(w); });
    profiles::LoadData("5.0");
    profiles::LoadData(" 5");
    EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
}
