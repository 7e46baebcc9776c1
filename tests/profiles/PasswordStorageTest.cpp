// What is kept of a password: a hash of today's rounds, made again from an older one at the next
// log-on, and never the password's text, not in a statement and not in the data file.
#include <gtest/gtest.h>

#include "ProfilesFixture.h"
#include "StatementLog.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "platform/Database.h"
#include "profiles/PasswordEntry.h"
#include "profiles/PasswordHash.h"
#include "profiles/ProfilePassword.h"
#include "profiles/frmEditPassword.h"
#include "profiles/frmPassword.h"
#include "support/Responder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPasswordDigestor>
#include <QPushButton>
#include <QTest>

#include <functional>

using platform::Answer;
using testprofiles::hashOf;
using tests::Responder;

namespace {

// A hash as earlier versions made them, by Qt's own PBKDF2 rather than the code under test.
QString olderHash(const QString& password, int rounds)
{
    const QByteArray salt("0123456789abcdef");
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                              password.toLower().toUtf8(), salt, rounds, 32);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(rounds)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

int roundsOf(const QString& hash) { return hash.section('$', 1, 1).toInt(); }

class PasswordStorageTest : public testprofiles::ProfilesTest {
protected:
    void SetUp() override
    {
        bench::traceEveryConnection(); // before the data file opens, so its statements are seen
        ProfilesTest::SetUp();
        addProfile(5, "Alice", hashOf("Secret1"));
        core::mainState().CurrentPersonID = "5";
    }

    QString passwordOf(int personId)
    {
        return scalar("SELECT Password FROM people WHERE PersonID = ?;", {personId}).toString();
    }

    QByteArray dataFileBytes()
    {
        QFile file(core::MainDB().path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Runs the action with every statement recorded; none may carry the text, and neither may the
    // data file afterwards (nor the hash the action replaced: its freed space is zeroed).
    void expectNeverWritten(const QString& text, const std::function<void()>& action, const QString& replaced = {})
    {
        QList<bench::LoggedStatement> statements;
        {
            bench::StatementLog log;
            action();
            statements = log.statements();
        }
        ASSERT_FALSE(statements.isEmpty()) << "the statements are seen";
        for (const bench::LoggedStatement& statement : statements)
            EXPECT_FALSE(statement.sql.contains(text, Qt::CaseInsensitive)) << qPrintable(statement.sql);
        const QByteArray bytes = dataFileBytes();
        for (const QString& form : {text, text.toLower()}) {
            EXPECT_FALSE(bytes.contains(form.toUtf8())) << "in the data file: " << qPrintable(form);
            EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char*>(form.utf16()), form.size() * 2)));
        }
        if (!replaced.isEmpty()) {
            EXPECT_FALSE(bytes.contains(replaced.section('$', 3, 3).toLatin1())) << "the replaced hash is zeroed";
        }
        EXPECT_FALSE(QFile::exists(core::MainDB().path() + "-journal"));
    }
};

} // namespace

TEST(PasswordRounds, NewHashesTakeTodaysRoundsAndOlderOnesStillMatch)
{
    const QString fresh = hashOf("Secret1");
    EXPECT_EQ(roundsOf(fresh), 600000);
    EXPECT_FALSE(profiles::needsRehash(fresh));

    const QString older = olderHash("Secret1", 100000);
    EXPECT_TRUE(profiles::verifyPassword("SECRET1", older)) << "the same derivation as before";
    EXPECT_FALSE(profiles::verifyPassword("Secret2", older));
    EXPECT_TRUE(profiles::needsRehash(older));

    const QString tooFew = olderHash("Secret1", 1000);
    EXPECT_FALSE(profiles::verifyPassword("Secret1", tooFew)) << "fewer rounds than any version took";
    EXPECT_FALSE(profiles::needsRehash(tooFew));
    EXPECT_FALSE(profiles::needsRehash("to be set"));
}

// A matching entry replaces an older hash; a wrong one leaves it.
TEST_F(PasswordStorageTest, AnOlderHashIsMadeAgainAtTheNextMatchingEntry)
{
    const QString older = olderHash("Secret9", 100000);
    exec("UPDATE people SET Password = ? WHERE PersonID = 5;", {older});
    core::mainState().CurrentPersonID = "-2";

    Responder responder;
    responder.expectWindow<profiles::frmPassword>([](profiles::frmPassword& w) { QTest::mouseClick(w.cmdCancel, Qt::LeftButton); });
    profiles::CheckProfilePassword("5", false);
    EXPECT_EQ(passwordOf(5), older) << "nothing changes without a matching entry";

    responder.expectWindow<profiles::frmPassword>([](profiles::frmPassword& w) {
        QTest::keyClicks(w.txtEnteredPassword, "SECRET9");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    expectNeverWritten("Secret9", [] { profiles::CheckProfilePassword("5", false); }, older);
    EXPECT_TRUE(core::mainState().PasswordAccepted);
    const QString now = passwordOf(5);
    EXPECT_EQ(roundsOf(now), 600000);
    EXPECT_TRUE(profiles::verifyPassword("secret9", now));
}

// Each way a password is set or replaced: its text never reaches SQLite or the file.
TEST_F(PasswordStorageTest, NoWayOfSettingAPasswordWritesItsText)
{
    Responder responder;
    // the password editor of the options window
    const QString before = passwordOf(5);
    responder.expectWindow<profiles::frmEditPassword>([](profiles::frmEditPassword& w) {
        QTest::keyClicks(w.txtOldPassword, "Secret1");
        QTest::keyClicks(w.txtNewPassword, "Quokka77");
        QTest::keyClicks(w.txtNewPasswordConfirm, "Quokka77");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    });
    responder.expectBox("Password Changed", Answer::Ok);
    expectNeverWritten("Quokka77", [] {
        profiles::frmEditPassword editor;
        platform::Modal::showModal(editor);
    }, before);
    EXPECT_TRUE(profiles::verifyPassword("quokka77", passwordOf(5)));

    // the administrator's first password, asked at its first use
    core::mainState().Crew = true;
    addProfile(1, "Administrator", profiles::passwordToBeSet());
    responder.expectInput("Set Administrator Password", "Wombat42").expectInput("Set Administrator Password",
                                                                               "WOMBAT42");
    expectNeverWritten("Wombat42", [] { profiles::CheckProfilePassword("1", false); });
    EXPECT_TRUE(core::mainState().PasswordAccepted);
    EXPECT_TRUE(profiles::verifyPassword("wombat42", passwordOf(1)));
}

TEST_F(PasswordStorageTest, EveryConnectionZeroesWhatItFrees)
{
    EXPECT_EQ(core::MainDB().scalar("PRAGMA secure_delete;").toInt(), 1);
}
