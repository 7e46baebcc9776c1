#include "exchange/UpdateClient.h"

#include "units/DateText.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QXmlStreamReader>

namespace exchange {
namespace {

const char DescriptionPath[] = "/padupd/tlg_vexa2.xml";

} // namespace

UpdateClient::UpdateClient(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    connect(m_network, &QNetworkAccessManager::finished, this, &UpdateClient::finished);
}

QUrl UpdateClient::descriptionUrl() const
{
    QString base = m_server.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + QLatin1String(DescriptionPath), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

bool UpdateClient::check()
{
    const QUrl url = descriptionUrl();
    if (!url.isValid())
        return false;
    m_updateCount = 0;
    m_newestVersion.clear();
    m_releaseDate = {};
    QNetworkRequest request(url);
    request.setTransferTimeout(30000);
    m_network->get(request);
    return true;
}

void UpdateClient::finished(QNetworkReply* reply)
{
    reply->deleteLater();
    QString error;
    if (reply->error() != QNetworkReply::NoError)
        error = reply->errorString();
    else
        error = readDescription(reply->readAll());
    emit OnRequestComplete(error);
}

QString UpdateClient::readDescription(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    QString version;
    QString released;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("update"))
            continue;
        if (reader.name() == QLatin1String("version"))
            version = reader.readElementText().trimmed();
        else if (reader.name() == QLatin1String("released"))
            released = reader.readElementText().trimmed();
        else
            reader.skipCurrentElement();
    }
    if (reader.hasError() || version.isEmpty())
        return QStringLiteral("The update service's answer could not be read.");
    m_newestVersion = version;
    m_releaseDate = units::fromIsoDate(released);
    m_updateCount = compareVersions(version, m_productVersion) > 0 ? 1 : 0;
    return {};
}

int UpdateClient::compareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
        const long long l = left.value(i).toLongLong();
        const long long r = right.value(i).toLongLong();
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

} // namespace exchange
