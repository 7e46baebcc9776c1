// A password a file keeps in the clear (every file of an earlier version, and one another program
// wrote): the start stores it hashed, and until then the one comparison opens the profile with the
// password its user always typed, letter case not counting, and stores its hash then.
#include <gtest/gtest.h>

#include "ProfilesFixture.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "platform/Database.h"
#include "platform/Modal.h"
#include "profiles/PasswordEntry.h"
#include "profiles/PasswordHash.h"
#include "profiles/ProfilePassword.h"
#include "profiles/ProfileSwitch.h"
#include "profiles/StoredPasswords.h"
#include "profiles/frmEditPassword.h"
#include "profiles/frmPassword.h"
#include "support/DatabaseDump.h"
#include "support/Responder.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using platform::Answer;
using profiles::frmPassword;
using testprofiles::hashOf;
using tests::Responder;

namespace {

void enterInPrompt(frmPassword& window, const QString& text)
{
    // (letters beyond ASCII have no key of QTest's)
    window.txtEnteredPassword->setText(text);
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);
}

void cancelPrompt(frmPassword& window) { QTest::mouseClick(window.cmdCancel, Qt::LeftButton); }

class StoredPasswordsTest : public testprofiles::ProfilesTest {
protected:
    void SetUp() override
    {
        ProfilesTest::SetUp();
        core::mainState().CurrentPersonID = "-2";
    }

    // A profile whose Password holds exactly this value (NULL for an invalid one).
    void addStored(int personId, const QString& name, const QVariant& stored)
    {
        exec("INSERT INTO people (PersonID, PersonName, Password) VALUES (?, ?, ?);", {personId, name, stored});
    }

    QVariant storedOf(int personId) { return scalar("SELECT Password FROM people WHERE PersonID = ?;", {personId}); }

    // Whether the text is anywhere in the data file, as UTF-8 or UTF-16, as typed or in lower case.
    bool fileHolds(const QString& text)
    {
        QFile file(core::MainDB().path());
        if (!file.open(QIODevice::ReadOnly))
            return true;
        const QByteArray bytes = file.readAll();
        for (const QString& form : {text, text.toLower()}) {
            if (bytes.contains(form.toUtf8())
                || bytes.contains(QByteArray(reinterpret_cast<const char*>(form.utf16()), form.size() * 2)))
                return true;
        }
        return false;
    }
};

} // namespace

// Every stored form against the entries that open it and those that do not.
TEST(StoredPasswords, OneComparisonForEveryStoredForm)
{
    const QString hash = hashOf("Robin Äpfel");
    const QString damaged = hash.left(40);
    const QString marker = profiles::passwordToBeSet();
    struct Case {
        QString stored;
        QString entered;
        bool opens;
    };
    const Case cases[] = {
        {"", "", true}, // no password: an empty entry
        {"", "pw", false},
        {"pw", "pw", true}, // in the clear, as an older file keeps it
        {"pw", "PW", true},
        {"PW", "pw", true},
        {"pw", " pw", false},
        {"pw", "pw ", false},
        {"pw", "p", false},
        {"pw", "", false},
        {"Robin Äpfel", "robin äPFEL", true}, // letter case beyond ASCII does not count either
        {"Robin Äpfel", "Robin Apfel", false},
        {hash, "ROBIN ÄPFEL", true},
        {hash, "Robin Äpfel ", false},
        {hash, hash, false}, // a hash is no password
        {damaged, damaged, false},
        {damaged, "Robin Äpfel", false},
        {damaged, "", false},
        {marker, marker, false}, // a password still to be set matches nothing
        {marker, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profiles::passwordMatches(c.entered, c.stored), c.opens)
            << qPrintable(c.stored) << " / " << qPrintable(c.entered);
}

// The start's step: each plain password becomes a hash of it, and nothing else changes, now or at
// the next start; the plain text is gone from the file.
TEST_F(StoredPasswordsTest, TheStartStoresEveryPlainPasswordHashedAndNothingElse)
{
    const QString hash = hashOf("Secret1");
    const QString damaged = hash.left(40);
    addStored(5, "Ann", "pw");
    addStored(6, "Robin", "Robin Äpfel");
    addStored(7, "Carol", "");
    addStored(8, "Dan", QVariant());
    addStored(9, "Eve", hash);
    addStored(10, "Fay", damaged);
    addStored(11, "Gus", profiles::passwordToBeSet());

    profiles::HashPlainPasswords();

    struct Opened {
        int personId;
        const char* typed;
    };
    for (const Opened& opened : {Opened{5, "PW"}, Opened{6, "robin äpfel"}}) {
        const QString stored = storedOf(opened.personId).toString();
        EXPECT_TRUE(profiles::isHashed(stored)) << opened.personId;
        EXPECT_FALSE(profiles::needsRehash(stored));
        EXPECT_TRUE(profiles::verifyPassword(QString::fromUtf8(opened.typed), stored)) << opened.personId;
    }
    EXPECT_EQ(storedOf(7), QVariant(QString())) << "no password stays none";
    EXPECT_TRUE(storedOf(8).isNull());
    EXPECT_EQ(storedOf(9).toString(), hash);
    EXPECT_EQ(storedOf(10).toString(), damaged) << "a damaged hash stays refused";
    EXPECT_EQ(storedOf(11).toString(), profiles::passwordToBeSet());
    EXPECT_FALSE(fileHolds("Robin Äpfel"));
    EXPECT_EQ(errorLog(), QString());

    const QString once = testsupport::dumpDatabase(core::MainDB().path());
    profiles::HashPlainPasswords();
    EXPECT_EQ(testsupport::dumpDatabase(core::MainDB().path()), once) << "the next start changes nothing";
}

// The multi-profile edition gave every administrator one password, which anyone could know: kept
// in the clear, it counts as none, as its hash does. An ordinary profile keeps it as its password.
TEST_F(StoredPasswordsTest, TheAdministratorsRetiredPasswordInTheClearBecomesOneStillToBeSet)
{
    core::mainState().Crew = true;
    addStored(1, "Administrator", "KELP5ROAN");
    addStored(5, "Ann", "kelp5roan");
    profiles::HashPlainPasswords();
    EXPECT_EQ(storedOf(1).toString(), profiles::passwordToBeSet());
    EXPECT_TRUE(profiles::verifyPassword("kelp5roan", storedOf(5).toString()));

    core::mainState().Crew = false;
    exec("UPDATE people SET Password = 'kelp5roan' WHERE PersonID = 1;");
    profiles::HashPlainPasswords();
    EXPECT_TRUE(profiles::verifyPassword("kelp5roan", storedOf(1).toString())) << "outside the edition, a password";
}

// A plain password still in the file (another program wrote it after the start): each prompt
// opens the profile with it, in any case, and stores its hash; a wrong entry changes nothing.
TEST_F(StoredPasswordsTest, APlainPasswordStillInTheFileOpensAtEveryPromptAndIsStoredHashed)
{
    addStored(5, "Ann", "pw");
    addStored(6, "Robin", "Robin Äpfel");
    addStored(7, "Carol", "Old One");
    Responder responder;

    responder.expectWindow<frmPassword>([](frmPassword& w) {
                 enterInPrompt(w, "pw ");
                 cancelPrompt(w);
             })
        .expectBox("Invalid Password", Answer::Ok);
    profiles::LoadData("5");
    EXPECT_FALSE(core::mainState().PasswordAccepted);
    EXPECT_EQ(storedOf(5).toString(), "pw") << "a refused entry changes nothing";

    responder.expectWindow<frmPassword>([](frmPassword& w) { enterInPrompt(w, "PW"); });
    profiles::LoadData("5");
    EXPECT_EQ(core::mainState().CurrentPersonID, "5");
    EXPECT_TRUE(profiles::verifyPassword("pw", storedOf(5).toString()));

    // the start's prompt, with the list of profiles
    responder.expectWindow<frmPassword>([](frmPassword& w) {
        w.cboPassword->setCurrentIndex(w.cboPassword->findText("Robin"));
        enterInPrompt(w, "robin äPFEL");
    });
    profiles::CheckProfilePassword("5", true);
    EXPECT_TRUE(core::mainState().PasswordAccepted);
    EXPECT_EQ(core::mainState().CurrentPersonID, "6");
    EXPECT_TRUE(profiles::verifyPassword("Robin Äpfel", storedOf(6).toString()));

    // the password editor's old password
    core::mainState().CurrentPersonID = "7";
    responder.expectWindow<profiles::frmEditPassword>([](profiles::frmEditPassword& w) {
        QTest::keyClicks(w.txtOldPassword, "OLD ONE");
        QTest::keyClicks(w.txtNewPassword, "New Two");
        QTest::keyClicks(w.txtNewPasswordConfirm, "New Two");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    });
    responder.expectBox("Password Changed", Answer::Ok);
    profiles::frmEditPassword editor;
    platform::Modal::showModal(editor);
    EXPECT_TRUE(profiles::verifyPassword("new two", storedOf(7).toString()));
    EXPECT_FALSE(fileHolds("Robin Äpfel"));
    EXPECT_FALSE(fileHolds("Old One"));
}

// The step cannot write (another program's trigger refuses it here): it changes nothing and says
// why in the error log, without the password; the prompt still opens the profile with it, and
// stores the hash once it can.
TEST_F(StoredPasswordsTest, AStepThatCannotWriteChangesNothingAndThePasswordStillOpens)
{
    addStored(5, "Ann", "quokka7");
    addStored(6, "Robin", "Wombat Ä");
    exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF Password ON main.people BEGIN SELECT RAISE(ABORT, 'refused'); "
         "END;");
    profiles::HashPlainPasswords();
    EXPECT_EQ(storedOf(5).toString(), "quokka7");
    EXPECT_EQ(storedOf(6).toString(), "Wombat Ä") << "one transaction: all or nothing";
    EXPECT_TRUE(errorLog().contains("basMain, HashPlainPasswords, refused")) << qPrintable(errorLog());

    Responder responder;
    responder.expectWindow<frmPassword>([](frmPassword& w) { enterInPrompt(w, "QUOKKA7"); });
    profiles::LoadData("5");
    EXPECT_EQ(core::mainState().CurrentPersonID, "5") << "opened, though its hash could not be stored";
    EXPECT_EQ(storedOf(5).toString(), "quokka7");

    exec("DROP TRIGGER temp.refuse;");
    responder.expectWindow<frmPassword>([](frmPassword& w) { enterInPrompt(w, "wombat ä"); });
    profiles::LoadData("6");
    EXPECT_EQ(core::mainState().CurrentPersonID, "6");
    EXPECT_TRUE(profiles::verifyPassword("wombat ä", storedOf(6).toString()));
    for (const char* plain : {"quokka7", "Wombat"})
        EXPECT_FALSE(errorLog().contains(QLatin1String(plain), Qt::CaseInsensitive)) << plain;
}
