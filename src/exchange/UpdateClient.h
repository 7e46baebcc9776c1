#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace exchange {

// Asks the update service for its description of the newest version: an XML file at the
// service's address + "/padupd/tlg_vexa2.xml" of the form
//   <update><version>2.8.1</version><released>2024-05-01</released></update>
// The answer arrives later as OnRequestComplete, with an empty text when the request succeeded.
// Nothing is downloaded and nothing is run.
class UpdateClient : public QObject {
    Q_OBJECT
public:
    explicit UpdateClient(QObject* parent = nullptr);

    // The service's address (http or https) and the program's version ("2.75.13").
    void setServerAddress(const QString& address) { m_server = address; }
    void setProductVersion(const QString& version) { m_productVersion = version; }

    // The description file's address; an invalid one when the service address is not usable.
    QUrl descriptionUrl() const;

    // Starts the request; false (and no event) when there is no usable address.
    bool check();

    // After a successful request: 1 when the service offers a newer version, else 0.
    long updateCount() const { return m_updateCount; }
    QString newestVersion() const { return m_newestVersion; }
    QDate releaseDate() const { return m_releaseDate; }

    // -1, 0, 1 as version a is older, the same or newer than b, compared part by part as numbers.
    static int compareVersions(const QString& a, const QString& b);

Q_SIGNALS:
    void OnRequestComplete(const QString& errorText);

private:
    void finished(QNetworkReply* reply);
    // Reads the description; the error text, or "" when it was understood.
    QString readDescription(const QByteArray& xml);

    QNetworkAccessManager* m_network;
    QString m_server;
    QString m_productVersion;
    long m_updateCount = 0;
    QString m_newestVersion;
    QDate m_releaseDate;
};

} // namespace exchange
