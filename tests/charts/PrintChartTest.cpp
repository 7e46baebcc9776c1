// Printing a chart, captured to a PDF file and a list of what was drawn.

#include "ChartsFixture.h"

#include "charts/ChartLayout.h"
#include "charts/NRGraph.h"
#include "platform/PrintCapture.h"
#include "platform/Printer.h"
#include "support/PdfText.h"
#include "support/Responder.h"

using namespace charts;
using platform::PrintedItem;

namespace {


class PrintChartTest : public LoggingTest {
protected:
    PrintChartTest()
    {
        platform::Printer::resetStandard();
        graph.setChartType(ChartLines);
        graph.SetSeriesOptions(0, LineBlue, 0, QStringLiteral("Weight"));
        graph.setDataLabels(true);
        graph.setDrawWidth(2);
        graph.setVerticalTickInterval(5);
        graph.setLowScale(147);
        graph.setHighScale(171);
        ChartTable data(2, 3);
        const QStringList days = {"3/3/2024", "3/10/2024", "3/17/2024"};
        for (int i = 0; i < 3; ++i) {
            data.set(0, i, days.at(i));
            data.set(1, i, 170.0 - 5 * i);
        }
        graph.RegisterData(data);
    }
    ~PrintChartTest() override { platform::Printer::resetStandard(); }

    const platform::PrintedDocument& onlyDocument() const
    {
        EXPECT_EQ(capture.documents().size(), 1);
        return capture.documents().first();
    }

    static QList<PrintedItem> itemsOf(const platform::PrintedDocument& doc, PrintedItem::Kind kind)
    {
        QList<PrintedItem> found;
        for (const PrintedItem& item : doc.items) {
            if (item.kind == kind)
                found << item;
        }
        return found;
    }

    static PrintFrame pageFrame()
    {
        platform::Printer& printer = platform::Printer::standard();
        return printFrame(printer.pageWidth(), printer.pageHeight());
    }

    platform::PrintCapture capture{folders.dataDir()};
    NRGraph graph;
};

} // namespace

TEST_F(PrintChartTest, TheChartPrintsOnOneLandscapePageUnderTheCallersTitle)
{
    graph.setTitle(QStringLiteral("Not printed"));
    graph.DoPrint(QStringLiteral("Weight Progress by Day  3/3/2024 - 3/17/2024"));
    const platform::PrintedDocument& doc = onlyDocument();
    EXPECT_TRUE(doc.landscape);
    EXPECT_EQ(doc.pages, 1);
    EXPECT_EQ(platform::PrintCapture::pdfPageCount(doc.pdfPath), 1);

    const PrintedItem title = doc.items.first();
    EXPECT_EQ(title.text, QStringLiteral("Weight Progress by Day  3/3/2024 - 3/17/2024"));
    EXPECT_TRUE(title.bold);
    EXPECT_DOUBLE_EQ(title.fontSize, 18);
    const platform::Printer& printer = platform::Printer::standard();
    EXPECT_DOUBLE_EQ(title.rect.top(), 0.125 * printer.pageHeight());
    EXPECT_NEAR(title.rect.center().x(), printer.pageWidth() / 2, 1);
    EXPECT_FALSE(doc.texts().contains(QStringLiteral("Not printed")));

    const PrintFrame page = pageFrame();
    const QList<PrintedItem> frames = itemsOf(doc, PrintedItem::Kind::Box);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first().rect, QRectF(QPointF(page.Left, page.Top), QPointF(page.Right, page.Bottom)));

    // The body texts are 12 points: the value axis, the dates and the value labels.
    for (const char* text : {"145", "170", "3/10/2024", " 170 ", " 160 "})
        EXPECT_TRUE(doc.texts().contains(QLatin1String(text))) << text;
    for (const PrintedItem& item : itemsOf(doc, PrintedItem::Kind::Text).mid(1)) {
        EXPECT_DOUBLE_EQ(item.fontSize, 12);
        EXPECT_FALSE(item.bold);
    }
    int seriesLines = 0;
    int gridLines = 0;
    for (const PrintedItem& item : itemsOf(doc, PrintedItem::Kind::Line)) {
        seriesLines += item.color == units::toQColor(LineBlue) ? 1 : 0;
        gridLines += item.rect.left() == page.Left + 15 && item.color == Qt::black ? 1 : 0;
    }
    EXPECT_EQ(seriesLines, 2);
    EXPECT_EQ(gridLines, 6); // 145 to 170, in black on paper
    EXPECT_EQ(loggedErrors(), QStringList());
    EXPECT_EQ(printer.drawWidth(), 1);
}

// A title wider than the page (chart 3 on a nutrient of one's own with a long name) goes on over
// more lines, each centred on the page, above the plot; nothing of it is left out.
TEST_F(PrintChartTest, ATitleWiderThanThePageIsBrokenOverLinesAboveThePlot)
{
    const QString title = QStringLiteral("Daily Homemade Fermented Vegetable Preparations And Assorted Pickles "
                                         "Consumed Throughout The Week  3/3/2024 - 3/17/2024");
    graph.DoPrint(title);
    const platform::PrintedDocument& doc = onlyDocument();
    const platform::Printer& printer = platform::Printer::standard();
    QStringList lines;
    for (const PrintedItem& item : itemsOf(doc, PrintedItem::Kind::Text)) {
        if (!item.bold)
            continue;
        lines << item.text;
        EXPECT_GE(item.rect.left(), 0) << item.text.toStdString();
        EXPECT_LE(item.rect.right(), printer.pageWidth()) << item.text.toStdString();
        EXPECT_NEAR(item.rect.center().x(), printer.pageWidth() / 2, 1) << item.text.toStdString();
        EXPECT_LE(item.rect.bottom(), pageFrame().Top) << "above the plot";
    }
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(u' '), title.simplified().replace(QStringLiteral("Week 3"), QStringLiteral("Week  3")));
    EXPECT_DOUBLE_EQ(itemsOf(doc, PrintedItem::Kind::Text)[lines.size() - 1].rect.top(), 0.125 * printer.pageHeight())
        << "its last line where a title of one line stands";
}

TEST_F(PrintChartTest, AnEmptyTitlePrintsTheChartInTheSamePlace)
{
    graph.DoPrint(QString());
    const platform::PrintedDocument& doc = onlyDocument();
    for (const QString& text : doc.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("Weight")));
    const PrintFrame page = pageFrame();
    EXPECT_EQ(itemsOf(doc, PrintedItem::Kind::Box).first().rect,
              QRectF(QPointF(page.Left, page.Top), QPointF(page.Right, page.Bottom)));
}

TEST_F(PrintChartTest, TheLegendIsNotPrintedAndTakesNoRoom)
{
    graph.setDisplayLegend(true);
    graph.DoPrint(QStringLiteral("Title"));
    const platform::PrintedDocument& doc = onlyDocument();
    EXPECT_FALSE(doc.texts().contains(QStringLiteral("Weight")));
    EXPECT_EQ(itemsOf(doc, PrintedItem::Kind::Box).first().rect.right(), pageFrame().Right);
}

TEST_F(PrintChartTest, PrintingBeforeAnyDataShowsTheBoxAndPrintsNothing)
{
    NRGraph empty;
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Print Chart Error"), platform::Answer::Ok);
    empty.DoPrint(QStringLiteral("Title"));
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_EQ(responder.records().first().text,
              QStringLiteral("An error occurred while printing the graph to your default printer."));
    EXPECT_EQ(responder.records().first().icon, platform::Icon::Critical);
    EXPECT_TRUE(capture.documents().isEmpty());
    EXPECT_EQ(loggedErrors(), QStringList({"NRGraph, PrintChart, Subscript out of range"}));
}

TEST_F(PrintChartTest, APrinterThatWillNotStartIsToldInTheBoxAndLogged)
{
    platform::PrintCapture none(folders.dataDir(), platform::PrintCapture::Mode::PrinterFails);
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Print Chart Error"), platform::Answer::Ok);
    graph.DoPrint(QStringLiteral("Title"));
    EXPECT_TRUE(none.documents().isEmpty());
    EXPECT_EQ(loggedErrors(), QStringList({"NRGraph, PrintChart, The printer could not be started."}));
}

TEST_F(PrintChartTest, AFailureHalfWayPrintsWhatWasDrawn)
{
    ChartTable data(2, 2);
    data.set(0, 0, QStringLiteral("3/3/2024"));
    data.set(0, 1, QStringLiteral("3/10/2024"));
    data.set(1, 0, 170);
    data.set(1, 1, QStringLiteral("five"));
    graph.RegisterData(data);
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Print Chart Error"), platform::Answer::Ok);
    graph.DoPrint(QStringLiteral("Title"));
    // The series stops at the text value; the title, the frame and the axes are printed.
    const platform::PrintedDocument& doc = onlyDocument();
    EXPECT_EQ(doc.texts().first(), QStringLiteral("Title"));
    EXPECT_TRUE(doc.texts().contains(QStringLiteral("3/10/2024")));
    EXPECT_EQ(itemsOf(doc, PrintedItem::Kind::Box).size(), 1);
    EXPECT_EQ(loggedErrors(), QStringList({"NRGraph, PrintChart, Type mismatch"}));
}

TEST_F(PrintChartTest, PrintingLeavesTheControlAsItWas)
{
    graph.resize(400, 200);
    graph.Refresh();
    const QImage shown = graph.surfaceImage();
    graph.DoPrint(QStringLiteral("Title"));
    EXPECT_EQ(graph.surfaceImage(), shown);
    EXPECT_DOUBLE_EQ(graph.HighScale(), 171);
    EXPECT_EQ(graph.DrawWidth(), 2);
    EXPECT_EQ(graph.model().Data.columnCount(), 3);
}

TEST_F(PrintChartTest, WithoutAPrinterTheChartIsSavedAsAPdfFileInstead)
{
    platform::PrintCapture noPrinter(folders.dataDir(), platform::PrintCapture::Mode::NoPrinter);
    const QString file = folders.dataDir() + QStringLiteral("/chart.pdf");
    tests::Responder responder;
    responder.expectSaveFile(QStringLiteral("No Printer Installed - Save as PDF"), file);
    graph.setDataLabels(false);
    graph.DoPrint(QStringLiteral("Weight Progress by Day  3/3/2024 - 3/17/2024"));
    EXPECT_EQ(testsupport::pdfPages(file), 1);
    const QStringList lines = testsupport::pdfLines(file);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("Weight Progress by Day 3/3/2024 - 3/17/2024"));
    ASSERT_EQ(noPrinter.documents().size(), 1);
    EXPECT_TRUE(noPrinter.documents().first().landscape);
    EXPECT_EQ(loggedErrors(), QStringList());
}
