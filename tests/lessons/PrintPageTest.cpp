#include "LessonFixture.h"

#include "lessons/Lessons.h"
#include "lessons/TutorialPrint.h"
#include "platform/PrintCapture.h"
#include "platform/Printer.h"
#include "support/PdfText.h"
#include "support/Responder.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::PrintCapture;
using platform::PrintedItem;

namespace {

class PrintPageTest : public LessonTest {
protected:
    PrintPageTest() { platform::Printer::resetStandard(); }
    ~PrintPageTest() override { platform::Printer::resetStandard(); }

    void expectQuestion(tests::Responder& responder, platform::Answer answer)
    {
        responder.expectBox("Print Tutorial Page", answer);
    }

    QTemporaryDir pdfs;
};

QList<PrintedItem> pictures(const platform::PrintedDocument& document)
{
    QList<PrintedItem> found;
    for (const PrintedItem& item : document.items)
        if (item.kind == PrintedItem::Kind::Picture)
            found << item;
    return found;
}

} // namespace

TEST_F(PrintPageTest, PrintsAPictureOfTheWindowLandscapeAndCentred)
{
    PrintCapture capture(pdfs.path());
    tests::Responder responder;
    expectQuestion(responder, platform::Answer::Ok);
    QGuiApplication::clipboard()->setText("what the user copied before");
    lessons::frmTutorial& w = start(lessons::basLesson2());
    clickNext();
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);

    const tests::ModalRecord& question = responder.records().first();
    EXPECT_EQ(question.text, "Print the current tutorial page to your default printer?");
    EXPECT_EQ(question.icon, platform::Icon::Question);
    EXPECT_EQ(question.buttons, platform::Buttons::OkCancel);
    ASSERT_EQ(capture.documents().size(), 1);
    const platform::PrintedDocument& document = capture.documents().first();
    EXPECT_TRUE(document.landscape);
    // the locale's paper (en_US) with no printer, as every other print
    EXPECT_EQ(document.paper, QSizeF(15840, 12240));
    EXPECT_EQ(document.pages, 1);
    EXPECT_EQ(PrintCapture::pdfPageCount(document.pdfPath), 1);
    const QList<PrintedItem> printed = pictures(document);
    ASSERT_EQ(printed.size(), 1);
    const platform::Printer& printer = platform::Printer::standard();
    const QRectF expected = lessons::pagePictureRect(QSizeF(printer.pageWidth(), printer.pageHeight()), QSizeF(w.size()));
    EXPECT_EQ(printed.first().rect, expected);
    // the window's picture replaced what was on the clipboard
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), w.size());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(w.lblPageTitle->text(), "Anatomy of the Calendar  (Step 2 of 8)"); // the page stays
}

TEST_F(PrintPageTest, PictureTakesNineTenthsOfTheWidthCentredBothWays)
{
    // 11 x 8.5 inches landscape with quarter-inch margins, a window of 630 x 432 pixels
    const QRectF r = lessons::pagePictureRect(QSizeF(15120, 11520), QSizeF(630, 432));
    EXPECT_EQ(r.width(), 13608);
    EXPECT_EQ(r.height(), 9331); // 13608 / 630 * 432 = 9331.2
    EXPECT_DOUBLE_EQ(r.left(), (15120 - 13608) / 2.0);
    EXPECT_DOUBLE_EQ(r.top(), (11520 - 9331) / 2.0);
    // halves round to even
    EXPECT_EQ(lessons::pagePictureRect(QSizeF(1005, 1000), QSizeF(100, 100)).width(), 904); // 904.5
    EXPECT_EQ(lessons::pagePictureRect(QSizeF(1015, 1000), QSizeF(100, 100)).width(), 914); // 913.5
}

TEST_F(PrintPageTest, CancelPrintsNothing)
{
    PrintCapture capture(pdfs.path());
    tests::Responder responder;
    expectQuestion(responder, platform::Answer::Cancel);
    lessons::frmTutorial& w = start(lessons::basLesson1());
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(capture.documents().isEmpty());
}

TEST_F(PrintPageTest, EscAsksToPrint)
{
    PrintCapture capture(pdfs.path());
    tests::Responder responder;
    expectQuestion(responder, platform::Answer::Cancel);
    lessons::frmTutorial& w = start(lessons::basLesson1());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(responder.records().size(), 1);
    EXPECT_TRUE(w.isVisible()); // Esc does not close the lesson
}

TEST_F(PrintPageTest, WithoutAPrinterTheStepIsSavedAsAPdfFileInstead)
{
    PrintCapture noPrinter(pdfs.path(), PrintCapture::Mode::NoPrinter);
    const QString file = pdfs.filePath(QStringLiteral("step.pdf"));
    tests::Responder responder;
    expectQuestion(responder, platform::Answer::Ok);
    responder.expectSaveFile(QStringLiteral("No Printer Installed - Save as PDF"), file);
    lessons::frmTutorial& w = start(lessons::basLesson4());
    clickNext();
    clickNext();
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(testsupport::pdfPages(file), 1);
    ASSERT_EQ(noPrinter.documents().size(), 1);
    EXPECT_TRUE(noPrinter.documents().first().landscape);
    const auto& items = noPrinter.documents().first().items;
    EXPECT_TRUE(std::any_of(items.cbegin(), items.cend(), [](const platform::PrintedItem& item) {
        return item.kind == platform::PrintedItem::Kind::Picture;
    }));
    EXPECT_EQ(responder.records().size(), 2) << "no failure box";
    EXPECT_EQ(visibleStep(), 3);
}

TEST_F(PrintPageTest, APrinterThatFailsIsReportedAndThePageStays)
{
    PrintCapture capture(pdfs.path(), PrintCapture::Mode::PrinterFails);
    tests::Responder responder;
    expectQuestion(responder, platform::Answer::Ok);
    responder.expectBox("Print Tutorial Page", platform::Answer::Ok);
    lessons::frmTutorial& w = start(lessons::basLesson4());
    clickNext();
    clickNext();
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    ASSERT_EQ(responder.records().size(), 2);
    EXPECT_TRUE(responder.records().at(1).text.startsWith("The tutorial page could not be printed."));
    EXPECT_EQ(responder.records().at(1).icon, platform::Icon::Exclamation);
    EXPECT_TRUE(capture.documents().isEmpty());
    EXPECT_EQ(visibleStep(), 3);
    EXPECT_TRUE(w.isVisible());
}
