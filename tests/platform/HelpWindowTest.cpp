#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/HelpWindow.h"
#include "platform/LaunchRecorder.h"

using platform::HelpWindow;

namespace {

QByteArray helpPage()
{
    QByteArray html = "<html><body><h1>Contents</h1>"
                      "<p><a href=\"#ctx20\">How To</a> and <a href=\"https://example.com/guide\">the guide</a></p>";
    for (int i = 0; i < 80; ++i)
        html += "<p>Filler paragraph " + QByteArray::number(i) + "</p>";
    html += "<h2><a name=\"ctx14\"></a>Opening web pages</h2>";
    for (int i = 0; i < 80; ++i)
        html += "<p>More filler " + QByteArray::number(i) + "</p>";
    html += "<h2 id=\"ctx20\">How To</h2>";
    for (int i = 0; i < 80; ++i)
        html += "<p>Last filler " + QByteArray::number(i) + "</p>";
    return html + "</body></html>";
}

// Clicks the first place in the window's text that shows these words, through the window system
// as a user's click arrives (so that a modal window would block it).
void clickText(QTextBrowser& browser, const QString& words)
{
    QTextCursor found = browser.document()->find(words);
    ASSERT_FALSE(found.isNull()) << words.toStdString();
    found.setPosition(found.selectionStart() + 1);
    QWidget* topLevel = browser.window();
    const QPoint point = browser.viewport()->mapTo(topLevel, browser.cursorRect(found).center());
    QTest::mouseClick(topLevel->windowHandle(), Qt::LeftButton, {}, point);
}

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        helpFile = dir.filePath(QStringLiteral("trimlog.html"));
        writeHelp();
    }
    void TearDown() override { HelpWindow::discard(); }
    void writeHelp()
    {
        QFile file(helpFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(helpPage());
    }
    int scrolled() const { return HelpWindow::instance()->txtHelp->verticalScrollBar()->value(); }

    QTemporaryDir dir;
    QString helpFile;
};

} // namespace

TEST_F(HelpWindowTest, ContextNumberOpensAtItsAnchor)
{
    EXPECT_EQ(HelpWindow::anchorFor(14), QStringLiteral("ctx14"));
    HelpWindow* window = HelpWindow::showContext(helpFile, 14);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Trimlog Vexa Help"));
    EXPECT_EQ(window->txtHelp->source().fragment(), QStringLiteral("ctx14"));
    const int at14 = scrolled();
    EXPECT_GT(at14, 0);

    EXPECT_EQ(HelpWindow::showContext(helpFile, 20), window) << "one window, reused";
    EXPECT_GT(scrolled(), at14);

    HelpWindow::showContents(helpFile);
    EXPECT_EQ(scrolled(), 0);
    EXPECT_TRUE(window->txtHelp->source().fragment().isEmpty());
}

TEST_F(HelpWindowTest, MissingFileIsExplainedInTheWindow)
{
    const QString missing = dir.filePath(QStringLiteral("nowhere/trimlog.html"));
    HelpWindow* window = HelpWindow::showContext(missing, 14);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const QString shown = window->txtHelp->toPlainText();
    EXPECT_TRUE(shown.contains(QLatin1String("the help file was not found"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(missing));
}

TEST_F(HelpWindowTest, FileThatReturnsIsReadAgain)
{
    HelpWindow::showContents(helpFile);
    QFile::remove(helpFile);
    HelpWindow::showContents(helpFile);
    EXPECT_TRUE(HelpWindow::instance()->txtHelp->toPlainText().contains(QLatin1String("not found")));

    writeHelp();
    HelpWindow::showContext(helpFile, 14);
    EXPECT_TRUE(HelpWindow::instance()->txtHelp->toPlainText().startsWith(QLatin1String("Contents")));
    EXPECT_GT(scrolled(), 0);
}

TEST_F(HelpWindowTest, LinksLeadWithinTheHelpOrToTheBrowser)
{
    platform::LaunchRecorder recorder;
    HelpWindow* window = HelpWindow::showContents(helpFile);

    clickText(*window->txtHelp, QStringLiteral("the guide"));
    ASSERT_EQ(recorder.launches().size(), 1);
    EXPECT_EQ(recorder.launches()[0].url, QUrl(QStringLiteral("https://example.com/guide")));
    EXPECT_EQ(scrolled(), 0);

    clickText(*window->txtHelp, QStringLiteral("How To"));
    EXPECT_EQ(window->txtHelp->source().fragment(), QStringLiteral("ctx20"));
    EXPECT_GT(scrolled(), 0);
}

TEST_F(HelpWindowTest, UsableWhileAModalWindowIsOpen)
{
    // Help asked for from a modal window (or a box's Help button) must not be blocked by it.
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    platform::LaunchRecorder recorder;

    HelpWindow* window = HelpWindow::showContents(helpFile);
    clickText(*window->txtHelp, QStringLiteral("the guide"));
    EXPECT_EQ(recorder.launches().size(), 1);
    modal.hide();
}
