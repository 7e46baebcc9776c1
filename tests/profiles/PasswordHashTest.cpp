#include <gtest/gtest.h>

#include "ProfilesFixture.h"
#include "profiles/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

using profiles::hashPassword;
using profiles::isHashed;
using profiles::verifyPassword;
using testprofiles::hashOf;

namespace {

// PBKDF2-HMAC-SHA256 of "geheimnis ä" (UTF-8) with the salt bytes 0..15, 100,000 rounds,
// worked out by an independent implementation.
const QString KnownHash =
    QStringLiteral("pbkdf2-sha256$100000$AAECAwQFBgcICQoLDA0ODw==$MlRQONPG7mPM5peRO9p9fwh45PgOhKJndr8NyPJXEcc=");

} // namespace

TEST(PasswordHash, HasTheStoredFormWithFreshSalt)
{
    const QString hash = hashOf("Secret1");
    const QStringList parts = hash.split('$');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    EXPECT_GE(parts[1].toInt(), 100000);
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    EXPECT_TRUE(isHashed(hash));
    EXPECT_FALSE(hash.contains("Secret1", Qt::CaseInsensitive));

    const QString again = hashPassword("Secret1");
    EXPECT_NE(again, hash) << "every hash has its own salt";
    EXPECT_TRUE(verifyPassword("Secret1", again));
}

TEST(PasswordHash, MatchesAKnownDerivation)
{
    EXPECT_TRUE(verifyPassword(QStringLiteral("GEHEIMNIS Ä"), KnownHash));
    EXPECT_TRUE(verifyPassword(QStringLiteral("geheimnis ä"), KnownHash));
    EXPECT_FALSE(verifyPassword(QStringLiteral("geheimnis a"), KnownHash));
}

TEST(PasswordHash, LetterCaseDoesNotCountButSpacesDo)
{
    const QString hash = hashOf("Secret1");
    EXPECT_TRUE(verifyPassword("Secret1", hash));
    EXPECT_TRUE(verifyPassword("sECRET1", hash));
    EXPECT_FALSE(verifyPassword(" Secret1", hash));
    EXPECT_FALSE(verifyPassword("Secret1 ", hash));
    EXPECT_FALSE(verifyPassword("Secret", hash));
    EXPECT_FALSE(verifyPassword("", hash));
}

TEST(PasswordHash, AnythingButAWellFormedHashNeverMatches)
{
    const QStringList parts = KnownHash.split('$');
    const auto with = [&](int index, const QString& value) {
        QStringList changed = parts;
        changed[index] = value;
        return changed.join('$');
    };
    const QStringList damaged{
        "",
        "geheimnis ä",                                   // a password kept in the clear
        with(0, "pbkdf2-sha1"),                          // another scheme
        with(1, "1000"),                                 // too few rounds
        with(1, "99999999999"),                          // beyond reason
        with(1, "1e5"),
        with(2, ""),                                     // no salt
        with(2, "AAECAwQFBgcI"),                         // salt shorter than 16 bytes
        with(2, "not base64!"),
        with(3, parts[3].left(20)),                      // a cut key
        with(3, "#" + parts[3].mid(1)),
        KnownHash + "$",
        KnownHash.mid(1),
    };
    for (const QString& stored : damaged) {
        EXPECT_FALSE(isHashed(stored)) << qPrintable(stored);
        EXPECT_FALSE(verifyPassword("geheimnis ä", stored)) << qPrintable(stored);
    }
}
