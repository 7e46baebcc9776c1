#include "support/DataFileTest.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/frmMeter.h"
#include "platform/Database.h"
#include "support/FixtureFiles.h"

#include <QApplication>
#include <QDir>
#include <QEvent>

namespace testsupport {

MeterWatch::MeterWatch() { qApp->installEventFilter(this); }

MeterWatch::~MeterWatch() { qApp->removeEventFilter(this); }

bool MeterWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* window = qobject_cast<core::frmMeter*>(watched)) {
        // Once for each window built and shown (showing it again on top sends another Show).
        if (event->type() == QEvent::Polish)
            ++shown;
        else if (event->type() == QEvent::Paint)
            percents << window->floodPercent();
    }
    return false;
}

DataFileTest::DataFileTest()
{
    core::mainState().ErrorLogPath = core::errorLogFile();
    installFoodUpdateFixture(folders);
}

void DataFileTest::openDataFile(const QString& version)
{
    installDataFixture(folders, version);
    const platform::OpenResult opened = core::openMainDB();
    ASSERT_TRUE(opened.ok()) << opened.message.toStdString();
}

QString DataFileTest::dataFile() const { return core::mainDbFile(); }

QVariant DataFileTest::value(const QString& sql) const
{
    const QVariant result = core::MainDB().scalar(sql);
    EXPECT_FALSE(core::MainDB().lastError().isError()) << core::MainDB().lastError().text().toStdString();
    return result;
}

QVariantList DataFileTest::column(const QString& sql) const
{
    QVariantList values;
    const auto rows = core::MainDB().query(sql);
    EXPECT_TRUE(rows.has_value()) << core::MainDB().lastError().text().toStdString();
    if (rows) {
        for (const QVariantList& row : rows->rows)
            values << row.value(0);
    }
    return values;
}

QStringList DataFileTest::logLines(const QString& name) const
{
    const QString text = QString::fromUtf8(readFile(QDir(folders.dataDir()).filePath(name)));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString DataFileTest::logLine(const QString& text) { return core::logLineMoment() + QStringLiteral(" - ") + text; }

} // namespace testsupport
