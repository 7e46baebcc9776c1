#include "core/DesktopHelpers.h"
#include "core/Registry.h"
#include "exchange/ProgramUpdate.h"
#include "exchange/UpdateClient.h"
#include "exchange/frmProgramUpdate.h"
#include "platform/Modal.h"
#include "platform/SettingsKeys.h"
#include "support/EventBound.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

using platform::Answer;
using testsupport::TempFolders;

namespace {

// A one-page HTTP server on the loopback interface: every request gets the same answer.
class LocalServer {
public:
    explicit LocalServer(QByteArray body, QByteArray status = "200 OK") : m_body(std::move(body)), m_status(std::move(status))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { answer(m_server.nextPendingConnection()); });
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    QByteArray lastRequest() const { return m_request; }

private:
    void answer(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_request += socket->readAll();
            if (!m_request.contains("\r\n\r\n"))
                return;
            socket->write("HTTP/1.1 " + m_status + "\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_status;
    QByteArray m_request;
};

void setServer(const QString& address)
{
    core::SaveSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                            QString::fromLatin1(platform::keys::UpdateServer), address);
}

// Runs the check and waits for its answer box.
void checkAndWait(tests::Responder& responder)
{
    exchange::mnuFileAppUpdate_Click();
    ASSERT_NE(exchange::updateClient(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(responder.pendingExpectations() == 0, testsupport::EventBoundMs);
}

} // namespace

TEST(ProgramUpdate, AnEmptyServiceAddressSaysItIsNotConfigured)
{
    TempFolders folders;
    tests::Responder responder;
    responder.expectBox(platform::Modal::shownTitle({}), Answer::Ok);
    exchange::mnuFileAppUpdate_Click();
    EXPECT_EQ(responder.records().last().text,
              QStringLiteral("Program updates are not configured: no update service address is set."));
}

TEST(ProgramUpdate, OnlyHttpAndHttpsAddressesAreAsked)
{
    exchange::UpdateClient client;
    client.setServerAddress(QStringLiteral("file:///etc"));
    EXPECT_FALSE(client.check());
    client.setServerAddress(QStringLiteral("https://updates.example.org/"));
    EXPECT_EQ(client.descriptionUrl().toString(), QStringLiteral("https://updates.example.org/padupd/tlg_vexa2.xml"));
}

TEST(ProgramUpdate, ANewerVersionIsAnnouncedWithItsDate)
{
    TempFolders folders;
    LocalServer server("<update><version>99.1.2</version><released>2024-05-01</released></update>");
    setServer(server.address());
    tests::Responder responder;
    responder.expectBox(platform::Modal::shownTitle({}), Answer::Ok);
    checkAndWait(responder);
    EXPECT_EQ(responder.records().last().text, QStringLiteral("New version available!\nVersion 99.1.2\nReleased 5/1/2024"));
    EXPECT_TRUE(server.lastRequest().startsWith("GET /padupd/tlg_vexa2.xml "));
}

TEST(ProgramUpdate, TheSameVersionHasNoUpdate)
{
    TempFolders folders;
    LocalServer server("<update><version>" + core::AppVersionString().toUtf8() + "</version></update>");
    setServer(server.address());
    tests::Responder responder;
    responder.expectBox(platform::Modal::shownTitle({}), Answer::Ok);
    checkAndWait(responder);
    EXPECT_EQ(responder.records().last().text, QStringLiteral("No updates available."));
}

TEST(ProgramUpdate, AFailedRequestShowsTheError)
{
    TempFolders folders;
    LocalServer server("gone", "404 Not Found");
    setServer(server.address());
    tests::Responder responder;
    responder.expectBox(platform::Modal::shownTitle({}), Answer::Ok);
    checkAndWait(responder);
    EXPECT_TRUE(responder.records().last().text.startsWith(QStringLiteral("Error: ")));
}

TEST(ProgramUpdate, NextClosesTheWindowAndStartsTheCheck)
{
    TempFolders folders;
    tests::Responder responder;
    responder.expectBox(platform::Modal::shownTitle({}), Answer::Ok); // not configured
    exchange::frmProgramUpdate window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Check for Program Updates"));
    EXPECT_FALSE(window.cmdBack->isEnabled());
    window.show();
    QTest::mouseClick(window.cmdNext, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(responder.pendingExpectations(), 0);
}

// The shipped picture shows, and the window stands in the middle of the main window (not of the
// screen, not at the main window's corner).
TEST(ProgramUpdate, TheWindowShowsItsPictureCentredOverTheMainWindow)
{
    TempFolders folders;
    QWidget mainWindow;
    mainWindow.setGeometry(40, 60, 1000, 720);
    mainWindow.show();
    exchange::frmProgramUpdate window(&mainWindow);
    window.show();
    const QLabel* picture = window.Image1->isVisible() ? window.Image1 : window.Image2;
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->pixmap().size(), QSize(164, 314));
    const QPoint offset = window.frameGeometry().center() - mainWindow.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    EXPECT_TRUE(mainWindow.frameGeometry().contains(window.frameGeometry()));
}

TEST(ProgramUpdate, VersionsCompareAsNumbers)
{
    EXPECT_GT(exchange::UpdateClient::compareVersions(QStringLiteral("2.10.0"), QStringLiteral("2.9.5")), 0);
    EXPECT_EQ(exchange::UpdateClient::compareVersions(QStringLiteral("2.7"), QStringLiteral("2.7.0")), 0);
    EXPECT_LT(exchange::UpdateClient::compareVersions(QStringLiteral("2.7.1"), QStringLiteral("2.7.13")), 0);
}
