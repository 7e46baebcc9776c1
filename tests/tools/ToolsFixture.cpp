/*
 * Puts the shared program state in place for each test, writes rows straight into the data copy
 * with SQL, and drives the tools window through real mouse and key events. SetUp opens the copy
 * first and then overwrites the main state and options, so a test changes those values or adds
 * rows before it calls open. TearDown drops the window, the help window and the printer, because
 * these live outside the fixture and would otherwise carry over into the next test.
 */
#include "ToolsFixture.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "platform/Database.h"
#include "platform/HelpWindow.h"
#include "platform/Printer.h"
#include "support/KeyTyping.h"
#include "support/MainDbCopy.h"
#include "tools/frmTools.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

namespace toolstest {

void ToolsWindow::SetUp()
{
    ASSERT_TRUE(testsupport::openMainDbCopy());
    core::resetPendingHooks();
    core::setPendingHookLog([](const QString&) {});
    core::mainState().ErrorLogPath = core::errorLogFile();
    core::mainState().CurrentPersonID = QStringLiteral("1");
    core::mainState().BackColor = 0xFFE0C0;
    core::mainState().FirstWeightDate = QDate(2026, 1, 5);
    core::options().UomID = 1;
    core::options().UomDisplay = QStringLiteral("Lbs");
    core::options().MedicalDisclaimer = true;
}

void ToolsWindow::TearDown()
{
    tools::resetToolsState();
    platform::HelpWindow::discard();
    platform::Printer::resetStandard();
    core::resetPendingHooks();
}

// A failed ASSERT ends this helper alone; the calling test is marked as failed but runs on.
void ToolsWindow::addProfile(const Profile& p, int personId)
{
    ASSERT_TRUE(core::MainDB().execute(
        QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, GoalMethodID, GoalMethodLbsWeek, GoalMethodDate, "
                       "BirthDate, HeightFeet, HeightInches, GenderID) VALUES (?, 'Tester', ?, ?, ?, ?, ?, ?, ?, ?)"),
        {personId, p.Goal, p.GoalMethodID, p.GoalMethodLbsWeek, p.GoalMethodDate, p.BirthDate, p.HeightFeet,
         p.HeightInches, p.GenderID}))
        << core::MainDB().lastError().text().toStdString();
}

void ToolsWindow::addWeight(const QDate& day, double weight, int personId)
{
    ASSERT_TRUE(core::MainDB().execute(
        QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (?, ?, ?)"), {personId, day, weight}))
        << core::MainDB().lastError().text().toStdString();
}

void ToolsWindow::addWaist(const QDate& day, double waist, int recordId, int personId)
{
    ASSERT_TRUE(core::MainDB().execute(
        QStringLiteral("INSERT INTO measurements (PersonID, RecordID, ThisDate, Waist) VALUES (?, ?, ?, ?)"),
        {personId, recordId, day, waist}))
        << core::MainDB().lastError().text().toStdString();
}

// The unit's number and its caption are separate fields, so both change together. Weights already
// stored are not converted.
void ToolsWindow::useMetric()
{
    core::options().UomID = 2;
    core::options().UomDisplay = QStringLiteral("Kg");
}

// A placeholder can stand for a value but not for a column name, so the name is put into the SQL
// text and just the id is bound.
QVariant ToolsWindow::storedField(const char* column, int personId)
{
    return core::MainDB().scalar(
        QStringLiteral("SELECT %1 FROM people WHERE PersonID = ?").arg(QLatin1String(column)), {personId});
}

tools::frmTools* ToolsWindow::open(int toolRow)
{
    tools::ShowTools(toolRow);
    return window();
}

tools::frmTools* ToolsWindow::window() { return tools::toolsState().frmTools; }

void ToolsWindow::activate(tools::frmTools* tools)
{
    tools->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tools));
}

// Half the height is used for both coordinates: an option 20 pixels high is clicked at (10, 10),
// at its left end, however wide its caption is.
void ToolsWindow::clickOption(QRadioButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(option->height() / 2, option->height() / 2));
}

// processEvents alone can leave deleteLater requests waiting, so these are sent explicitly; the
// last pass handles what the deletions themselves queued.
void ToolsWindow::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void ToolsWindow::typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::TabFocusReason);
    settle();
    box->selectAll();
    testsupport::typeText(box, text);
}

void ToolsWindow::tabOut(QLineEdit* box)
{
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
}

QString ToolsWindow::errorLog()
{
    QFile file(core::mainState().ErrorLogPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Gives an empty string while no help window exists.
QString ToolsWindow::helpAnchor()
{
    const platform::HelpWindow* help = platform::HelpWindow::instance();
    return help ? help->txtHelp->source().fragment() : QString();
}

} // namespace toolstest
