#include "profiles/PasswordHash.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

#include <array>
#include <optional>

namespace profiles {
namespace {

constexpr char Scheme[] = "pbkdf2-sha256";
constexpr int KeyBytes = 32;
// Beyond this a stored hash would only make a check hang.
constexpr int MaxIterations = 10'000'000;
constexpr int MaxSaltBytes = 64;

struct StoredHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// OpenSSL's PBKDF2: several times faster than Qt's, which matters at the rounds a hash takes now.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray text = password.toLower().toUtf8();
    QByteArray key(KeyBytes, Qt::Uninitialized);
    const int done = PKCS5_PBKDF2_HMAC(text.constData(), static_cast<int>(text.size()),
                                       reinterpret_cast<const unsigned char*>(salt.constData()),
                                       static_cast<int>(salt.size()), iterations, EVP_sha256(), KeyBytes,
                                       reinterpret_cast<unsigned char*>(key.data()));
    return done == 1 ? key : QByteArray();
}

std::optional<QByteArray> strictBase64(const QString& text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

std::optional<StoredHash> parse(const QString& stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != QLatin1String(Scheme))
        return std::nullopt;
    bool numeric = false;
    StoredHash hash;
    hash.iterations = parts[1].toInt(&numeric);
    if (!numeric || hash.iterations < OldestPasswordHashIterations || hash.iterations > MaxIterations)
        return std::nullopt;
    const auto salt = strictBase64(parts[2]);
    const auto key = strictBase64(parts[3]);
    if (!salt || !key || salt->size() < PasswordSaltBytes || salt->size() > MaxSaltBytes || key->size() != KeyBytes)
        return std::nullopt;
    hash.salt = *salt;
    hash.key = *key;
    return hash;
}

// Takes as long for every pair of keys of one length.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QByteArray freshSalt()
{
    std::array<quint32, PasswordSaltBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), PasswordSaltBytes);
}

} // namespace

QString hashPassword(const QString& password)
{
    const QByteArray salt = freshSalt();
    const QByteArray key = derive(password, salt, PasswordHashIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(Scheme))
        .arg(PasswordHashIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool verifyPassword(const QString& password, const QString& stored)
{
    const std::optional<StoredHash> hash = parse(stored);
    if (!hash)
        return false;
    return sameBytes(derive(password, hash->salt, hash->iterations), hash->key);
}

bool isHashed(const QString& stored) { return parse(stored).has_value(); }

bool hasHashScheme(const QString& stored) { return stored.startsWith(QLatin1String(Scheme) + u'$'); }

bool matchesPlainPassword(const QString& entered, const QString& plain)
{
    return sameBytes(entered.toLower().toUtf8(), plain.toLower().toUtf8());
}

bool needsRehash(const QString& stored)
{
    const std::optional<StoredHash> hash = parse(stored);
    return hash && hash->iterations < PasswordHashIterations;
}

} // namespace profiles
