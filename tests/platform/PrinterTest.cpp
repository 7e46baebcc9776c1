#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/PrintCapture.h"
#include "platform/Printer.h"
#include "support/PdfText.h"
#include "support/Responder.h"

using platform::PrintCapture;
using platform::PrintedItem;
using platform::Printer;

namespace {

// The first page's MediaBox of a PDF as width x height in points.
QSizeF firstMediaBox(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"));
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

class PrinterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    PrintCapture capture{dir.path()};
    Printer printer;
};

} // namespace

TEST_F(PrinterTest, PagesReachThePdfFile)
{
    printer.setFontName(QStringLiteral("MS Sans Serif"));
    printer.setFontSize(10);
    printer.print(QStringLiteral("First page"));
    printer.newPage();
    printer.print(QStringLiteral("Second page"));
    printer.newPage();
    printer.print(QStringLiteral("Third page"));
    ASSERT_TRUE(printer.endDoc()) << printer.errorText().toStdString();

    ASSERT_EQ(capture.documents().size(), 1);
    const platform::PrintedDocument& doc = capture.documents().first();
    EXPECT_EQ(doc.pages, 3);
    EXPECT_TRUE(QFileInfo::exists(doc.pdfPath));
    EXPECT_EQ(PrintCapture::pdfPageCount(doc.pdfPath), 3);
    EXPECT_EQ(doc.texts(), QStringList({"First page", "Second page", "Third page"}));
    EXPECT_EQ(doc.items[1].page, 2);
    EXPECT_EQ(doc.items[0].fontName, QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(doc.items[0].fontSize, 10);
}

TEST_F(PrinterTest, PrintMovesToTheNextLine)
{
    const double line = printer.textHeight(QStringLiteral("X"));
    printer.setCurrentX(1440);
    printer.setCurrentY(720);
    printer.print(QStringLiteral("Heading"));
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);
    EXPECT_DOUBLE_EQ(printer.currentY(), 720 + line);

    printer.print(QStringLiteral("two\r\n"));
    EXPECT_DOUBLE_EQ(printer.currentY(), 720 + 3 * line) << "a text ending in CR LF leaves an empty line";
    printer.print(QStringLiteral("\r\n"));
    EXPECT_DOUBLE_EQ(printer.currentY(), 720 + 5 * line) << "a lone CR LF leaves two empty lines";
    printer.print();
    EXPECT_DOUBLE_EQ(printer.currentY(), 720 + 6 * line);

    printer.setCurrentX(100);
    printer.print(QStringLiteral("same line"), Printer::LineEnd::Stay);
    EXPECT_DOUBLE_EQ(printer.currentY(), 720 + 6 * line);
    EXPECT_NEAR(printer.currentX(), 100 + printer.textWidth(QStringLiteral("same line")), 0.001);
    ASSERT_TRUE(printer.endDoc());

    const QList<PrintedItem>& items = capture.documents().first().items;
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0].rect.topLeft(), QPointF(1440, 720));
    EXPECT_EQ(items[1].rect.topLeft(), QPointF(0, 720 + line));
}

TEST_F(PrinterTest, TabsGoToStopsFromWhereTheTextBegan)
{
    printer.setCurrentX(1440);
    printer.print(QStringLiteral("\t"), Printer::LineEnd::Stay);
    const double stop = printer.currentX() - 1440;
    EXPECT_GT(stop, 0);

    printer.setCurrentX(1440);
    printer.print(QStringLiteral("\t\t"), Printer::LineEnd::Stay);
    EXPECT_NEAR(printer.currentX() - 1440, 2 * stop, 0.001);

    printer.setCurrentX(1440);
    printer.print(QStringLiteral("Light: \t"), Printer::LineEnd::Stay);
    EXPECT_NEAR(printer.currentX() - 1440, stop, 0.001) << "a short text before the tab still ends at the first stop";
    printer.killDoc();
}

TEST_F(PrinterTest, MeasuresFollowTheFont)
{
    printer.setFontName(QStringLiteral("MS Sans Serif"));
    printer.setFontSize(10);
    const double width10 = printer.textWidth(QStringLiteral("Daily Notes For"));
    const double height10 = printer.textHeight(QStringLiteral("X"));
    EXPECT_GT(height10, 10 * 20) << "a line is at least as high as the font's size (20 twips to the point)";
    EXPECT_LT(height10, 10 * 20 * 1.6);

    printer.setFontSize(20);
    EXPECT_NEAR(printer.textWidth(QStringLiteral("Daily Notes For")), 2 * width10, width10 * 0.1);
    printer.setFontSize(10);
    printer.setFontBold(true);
    EXPECT_GT(printer.textWidth(QStringLiteral("Daily Notes For")), width10);
    EXPECT_DOUBLE_EQ(printer.textHeight(QStringLiteral("one\r\ntwo")), 2 * printer.textHeight(QStringLiteral("one")));
    EXPECT_DOUBLE_EQ(printer.textWidth(QStringLiteral("a\r\nwider line")), printer.textWidth(QStringLiteral("wider line")));
    EXPECT_DOUBLE_EQ(printer.textWidth(QString()), 0);
    EXPECT_TRUE(printer.fontBold());
    EXPECT_EQ(printer.fontName(), QStringLiteral("MS Sans Serif"));
}

TEST(PrinterPaper, TheLocalesPaperWhereThereIsNoPrinter)
{
    const struct {
        QLocale locale;
        QPageSize::PageSizeId paper;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter},
        {QLocale(QLocale::English, QLocale::Canada), QPageSize::Letter},
        {QLocale(QLocale::Spanish, QLocale::Mexico), QPageSize::Letter},
        {QLocale(QLocale::English, QLocale::Philippines), QPageSize::Letter},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QPageSize::A4},
        {QLocale(QLocale::German, QLocale::Germany), QPageSize::A4},
        {QLocale(QLocale::English, QLocale::Australia), QPageSize::A4},
        {QLocale::c(), QPageSize::A4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printer::localePaper(c.locale).id(), c.paper) << c.locale.name().toStdString();
}

// Every document, whatever orientation it asks for, is on the locale's paper when it goes to a PDF
// file: the test's locale is en_US.
TEST_F(PrinterTest, EveryDocumentOnTheLocalesPaper)
{
    for (const auto orientation : {Printer::Orientation::Landscape, Printer::Orientation::Portrait}) {
        printer.setOrientation(orientation);
        printer.print();
        ASSERT_TRUE(printer.endDoc());
    }
    const auto& docs = capture.documents();
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(firstMediaBox(docs[0].pdfPath), QSizeF(792, 612));
    EXPECT_EQ(firstMediaBox(docs[1].pdfPath), QSizeF(612, 792));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    printer.print();
    ASSERT_TRUE(printer.endDoc());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(firstMediaBox(capture.documents().last().pdfPath).toSize(), QSize(595, 842));
}

TEST_F(PrinterTest, LandscapeLetterPage)
{
    EXPECT_DOUBLE_EQ(printer.paperWidth(), 12240);
    EXPECT_DOUBLE_EQ(printer.paperHeight(), 15840);
    EXPECT_LT(printer.pageWidth(), printer.paperWidth()) << "the printable area lies inside the margins";

    printer.setOrientation(Printer::Orientation::Landscape);
    EXPECT_EQ(printer.orientation(), Printer::Orientation::Landscape);
    EXPECT_DOUBLE_EQ(printer.paperWidth(), 15840);
    EXPECT_GT(printer.pageWidth(), printer.pageHeight());
    printer.print();
    ASSERT_TRUE(printer.endDoc());

    const platform::PrintedDocument& doc = capture.documents().first();
    EXPECT_TRUE(doc.landscape);
    EXPECT_EQ(firstMediaBox(doc.pdfPath), QSizeF(792, 612));
}

TEST_F(PrinterTest, LinesBoxesAndPictures)
{
    printer.setDrawWidth(3);
    printer.line(100, 200, 1100, 200);
    EXPECT_DOUBLE_EQ(printer.currentX(), 1100);
    EXPECT_DOUBLE_EQ(printer.currentY(), 200);
    printer.box(500, 600, 1500, 1600, Qt::white, Printer::BoxStyle::Filled);
    printer.box(500, 600, 1500, 1600, Qt::black, Printer::BoxStyle::Outline);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    printer.paintPicture(picture, QRectF(1440, 1440, 4000, 2000));
    ASSERT_TRUE(printer.endDoc());

    const QList<PrintedItem>& items = capture.documents().first().items;
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].kind, PrintedItem::Kind::Line);
    EXPECT_EQ(items[0].rect, QRectF(QPointF(100, 200), QPointF(1100, 200)));
    EXPECT_EQ(items[1].kind, PrintedItem::Kind::FilledBox);
    EXPECT_EQ(items[1].color, QColor(Qt::white));
    EXPECT_EQ(items[2].kind, PrintedItem::Kind::Box);
    EXPECT_EQ(items[3].kind, PrintedItem::Kind::Picture);
    EXPECT_EQ(items[3].rect, QRectF(1440, 1440, 4000, 2000));
    EXPECT_EQ(PrintCapture::pdfPageCount(capture.documents().first().pdfPath), 1);
}

TEST_F(PrinterTest, KilledDocumentIsNotPrinted)
{
    printer.print(QStringLiteral("never"));
    printer.killDoc();
    EXPECT_TRUE(capture.documents().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("print-1.pdf"))));

    printer.print(QStringLiteral("next"));
    ASSERT_TRUE(printer.endDoc());
    ASSERT_EQ(capture.documents().size(), 1);
    EXPECT_EQ(capture.documents().first().texts(), QStringList{"next"});
}

TEST(Printer, APrinterThatWillNotStartFailsEveryStepQuietly)
{
    QTemporaryDir dir;
    PrintCapture capture(dir.path(), PrintCapture::Mode::PrinterFails);
    Printer printer;
    printer.print(QStringLiteral("heading"));
    EXPECT_TRUE(printer.hasError());
    printer.newPage();
    printer.line(0, 0, 100, 100);
    EXPECT_FALSE(printer.endDoc());
    EXPECT_EQ(printer.errorText(), QStringLiteral("The printer could not be started."));
    EXPECT_TRUE(capture.documents().isEmpty());
    EXPECT_GT(printer.textWidth(QStringLiteral("still measures")), 0);
}

TEST(Printer, StandardPrinterGoesToTheCapture)
{
    QTemporaryDir dir;
    PrintCapture capture(dir.path());
    Printer::resetStandard();
    Printer& printer = Printer::standard();
    EXPECT_EQ(&printer, &Printer::standard());
    printer.print(QStringLiteral("one"));
    ASSERT_TRUE(printer.endDoc());
    printer.print(QStringLiteral("two"));
    ASSERT_TRUE(printer.endDoc());

    ASSERT_EQ(capture.documents().size(), 2);
    EXPECT_EQ(QFileInfo(capture.documents()[1].pdfPath).fileName(), QStringLiteral("print-2.pdf"));
    EXPECT_EQ(capture.documents()[1].texts(), QStringList{"two"});
    Printer::resetStandard();
}

namespace {

// A computer without any printer: the first drawing offers a PDF file, named in the save chooser.
class NoPrinterTest : public ::testing::Test {
protected:
    static constexpr char ChooserTitle[] = "No Printer Installed - Save as PDF";

    void printTwoPages()
    {
        printer.setFontSize(18);
        printer.print(QStringLiteral("Daily Notes"));
        printer.setFontSize(10);
        printer.print(QStringLiteral("first page"));
        printer.newPage();
        printer.print(QStringLiteral("second page"));
    }

    QTemporaryDir dir;
    PrintCapture capture{dir.path(), PrintCapture::Mode::NoPrinter};
    Printer printer;
};

} // namespace

TEST_F(NoPrinterTest, TheSamePagesAreSavedAsAPdfFileTheUserNames)
{
    const QString chosen = dir.filePath(QStringLiteral("notes"));
    tests::Responder responder;
    responder.expectSaveFile(QString::fromLatin1(ChooserTitle), chosen);
    printTwoPages();
    EXPECT_TRUE(printer.endDoc());
    EXPECT_FALSE(printer.hasError());
    EXPECT_FALSE(printer.declined());

    // A name without an extension gets ".pdf"; the file is what a reader sees.
    const QString file = chosen + QStringLiteral(".pdf");
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(testsupport::pdfPages(file), 2);
    const QStringList lines = testsupport::pdfLines(file);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("Daily Notes"));
    EXPECT_TRUE(lines.contains(QStringLiteral("second page")));
    ASSERT_EQ(capture.documents().size(), 1);
    EXPECT_EQ(capture.documents().first().pdfPath, file);
    EXPECT_EQ(capture.documents().first().pages, 2);
    ASSERT_EQ(responder.records().size(), 1);
}

TEST_F(NoPrinterTest, DecliningDropsTheDocumentQuietly)
{
    tests::Responder responder;
    responder.expectSaveFile(QString::fromLatin1(ChooserTitle), QString());
    printTwoPages();
    // Declining is the user's choice, not a failure: nothing to report, nothing written.
    EXPECT_TRUE(printer.endDoc());
    EXPECT_TRUE(printer.declined());
    EXPECT_FALSE(printer.hasError());
    EXPECT_TRUE(capture.documents().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // The next document asks again.
    responder.expectSaveFile(QString::fromLatin1(ChooserTitle), dir.filePath(QStringLiteral("again.pdf")));
    printer.print(QStringLiteral("again"));
    EXPECT_TRUE(printer.endDoc());
    EXPECT_FALSE(printer.declined());
    EXPECT_EQ(testsupport::pdfPages(dir.filePath(QStringLiteral("again.pdf"))), 1);
}

TEST_F(NoPrinterTest, AFileThatCannotBeWrittenIsAFailure)
{
    tests::Responder responder;
    const QString unwritable = dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    responder.expectSaveFile(QString::fromLatin1(ChooserTitle), unwritable);
    printer.print(QStringLiteral("heading"));
    EXPECT_FALSE(printer.endDoc());
    EXPECT_EQ(printer.errorText(), QStringLiteral("The file %1 could not be written.").arg(unwritable));
    EXPECT_TRUE(capture.documents().isEmpty());
}
