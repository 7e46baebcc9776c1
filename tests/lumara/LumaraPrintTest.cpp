#include "LumaraJournalFixture.h"

#include "calendar/frmMain1.h"
#include "platform/PrintCapture.h"
#include "platform/Printer.h"
#include "support/PrintedMargins.h"
#include "units/NumberText.h"

#include <QApplication>
#include <QRadioButton>

namespace {

using platform::PrintedDocument;
using platform::PrintedItem;

class LumaraPrint : public LumaraJournalTest {
protected:
    void SetUp() override
    {
        LumaraJournalTest::SetUp();
        platform::Printer::resetStandard();
        panel = std::make_unique<calendar::frmMain1>();
        panel->txtPersonName->setText(QStringLiteral("Tester"));
    }
    void TearDown() override
    {
        panel.reset();
        LumaraJournalTest::TearDown();
    }

    // The tab's Print, answered OK; the one document it printed.
    PrintedDocument print(tests::JournalHostWindow& frm, platform::PrintCapture::Mode mode = platform::PrintCapture::Mode::ToPdf)
    {
        platform::PrintCapture capture(folders.dataDir(), mode);
        responder.expectBox(QStringLiteral("Print LUMARA Journal?"), platform::Answer::Ok);
        QTest::mouseClick(frm.cmdPrintLumara, Qt::LeftButton);
        EXPECT_EQ(responder.pendingExpectations(), 0);
        EXPECT_FALSE(questionnaireLoaded());
        if (capture.documents().size() != 1)
            return {};
        return capture.documents().first();
    }
    static bool questionnaireLoaded()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<lumara::frmLumaraScore*>(window))
                return true;
        return false;
    }
    static int indexOf(const PrintedDocument& doc, const QString& text, int from = 0)
    {
        for (int i = from; i < doc.items.size(); ++i)
            if (doc.items[i].kind == PrintedItem::Kind::Text && doc.items[i].text == text)
                return i;
        return -1;
    }
    static const PrintedItem& item(const PrintedDocument& doc, const QString& text)
    {
        static const PrintedItem none;
        const int i = indexOf(doc, text);
        return i < 0 ? none : doc.items[i];
    }
    QString heading(tests::JournalHostWindow& frm) const { return "Tester: LUMARA Journal For " + frm.txtDate->text(); }

    std::unique_ptr<calendar::frmMain1> panel;
};

TEST_F(LumaraPrint, CancelPrintsNothing)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    platform::PrintCapture capture(folders.dataDir());
    responder.expectBox(QStringLiteral("Print LUMARA Journal?"), platform::Answer::Cancel);
    QTest::mouseClick(frm.cmdPrintLumara, Qt::LeftButton);
    EXPECT_TRUE(capture.documents().isEmpty());
    EXPECT_FALSE(questionnaireLoaded());
    const tests::ModalRecord& box = responder.records().first();
    EXPECT_EQ(box.text, "This will print the currently displayed LUMARA information to your default printer.  Continue?");
    EXPECT_EQ(box.buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(box.icon, platform::Icon::Question);
}

// The checklist is printed on the paper of every other print: the locale's, with no printer.
TEST_F(LumaraPrint, ThePageIsOnTheLocalesPaper)
{
    addScoredDay(Day, 3);
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    const struct {
        QLocale locale;
        QSizeF paper;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QSizeF(12240, 15840)},
        {QLocale(QLocale::German, QLocale::Germany), QSizeF(595.276 * 20, 841.89 * 20)},
    };
    for (const auto& c : cases) {
        units::setLocale(c.locale);
        const PrintedDocument doc = print(frm);
        units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_FALSE(doc.landscape);
        // the sheet in whole points
        EXPECT_NEAR(doc.paper.width(), c.paper.width(), 10) << c.locale.name().toStdString();
        EXPECT_NEAR(doc.paper.height(), c.paper.height(), 10) << c.locale.name().toStdString();
    }
}

TEST_F(LumaraPrint, ThePagePrintsWhatTheTabShowsAndStoresItsEdits)
{
    addScoredDay(Day, 3);
    setAnswers(Day, {QVariant()}, Person);
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    frm.txtLumaraLight->setFocus();
    QTest::keyClicks(frm.txtLumaraLight, "45");
    frm.txtLumaraQuestion[1]->setPlainText(QStringLiteral("None"));
    frm.txtLumaraQuestion[3]->setPlainText(QStringLiteral("A walk"));

    const PrintedDocument doc = print(frm);
    ASSERT_FALSE(doc.items.isEmpty());
    EXPECT_EQ(doc.pages, 1);
    EXPECT_FALSE(doc.landscape);
    // Typed edits are stored by the print.
    EXPECT_EQ(dayValue(Day, "Light").toInt(), 45);
    EXPECT_EQ(dayValue(Day, "Question1").toString(), "None");

    const PrintedItem& head = doc.items.first();
    EXPECT_EQ(head.text, heading(frm));
    EXPECT_EQ(head.rect.top(), 720);
    EXPECT_EQ(head.rect.left(), 1440);
    EXPECT_EQ(head.fontSize, 12);
    EXPECT_TRUE(head.bold);
    EXPECT_EQ(head.fontName, "MS Sans Serif");

    const PrintedItem& title = item(doc, "LUMARA Program Checklist");
    EXPECT_TRUE(title.bold && title.underline);
    EXPECT_EQ(title.fontSize, 10);
    const PrintedItem& light = item(doc, "Light: \t\t45 min.");
    EXPECT_FALSE(light.bold || light.underline);
    EXPECT_EQ(light.rect.left(), 1440);
    EXPECT_GE(indexOf(doc, "Exercise: \t0 min."), 0);
    EXPECT_GE(indexOf(doc, "Supplements: \tNo"), 0);
    EXPECT_TRUE(item(doc, "Planning For Success").underline);
    EXPECT_FALSE(item(doc, "None").bold);
    EXPECT_TRUE(item(doc, "What positive experiences did you have today?").bold);
    EXPECT_TRUE(item(doc, "Daily Ups and Downs").underline);

    // An empty answer: the block's leading line and one empty line; then the inventory's two.
    const int question4 = indexOf(doc, "What was stressful or challenging?");
    ASSERT_GE(question4, 0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(doc.items[question4 + i].text, "") << i;
    EXPECT_EQ(doc.items[question4 + 5].text, "Dolora Inventory");
    EXPECT_GE(indexOf(doc, "[1] = Not True\t[5] = Very True"), 0);

    // A score prints as stored, an empty one as nothing; a statement keeps its trailing blank.
    EXPECT_GE(indexOf(doc, "I slept well and woke refreshed.   []"), 0);
    EXPECT_GE(indexOf(doc, "I felt energetic most of the day.   [3]"), 0);
    EXPECT_GE(indexOf(doc, "I ate appropriate amounts of food throughout the day.   [3]"), 0);
    const PrintedItem& total = doc.items.last();
    EXPECT_EQ(total.text, "Total Score: [0]  (out of 50)");
    EXPECT_TRUE(total.bold);
}

TEST_F(LumaraPrint, ALongAnswerFlowsOntoANewPageUnderTheHeading)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    QStringList paragraphs;
    for (int i = 1; i <= 80; ++i)
        paragraphs << QStringLiteral("Paragraph %1").arg(i);
    frm.txtLumaraQuestion[2]->setPlainText(paragraphs.join('\n'));

    const PrintedDocument doc = print(frm);
    ASSERT_GE(doc.pages, 2);
    // Every page begins with the heading at the top, and nothing below the foot follows a line.
    for (int page = 1; page <= doc.pages; ++page) {
        int first = -1;
        for (int i = 0; i < doc.items.size(); ++i)
            if (doc.items[i].page == page) {
                first = i;
                break;
            }
        ASSERT_GE(first, 0) << page;
        EXPECT_EQ(doc.items[first].text, heading(frm)) << page;
        EXPECT_EQ(doc.items[first].rect.top(), 720) << page;
    }
    const PrintedItem& moved = item(doc, "Paragraph 80");
    EXPECT_EQ(moved.page, 2);
    for (const PrintedItem& printed : doc.items)
        EXPECT_LT(printed.rect.top(), 14400 + 400) << printed.text.toStdString();
}

// A web address longer than the line, in each of the four answers, is broken over lines within
// the page's margin; nothing of it is left out.
TEST_F(LumaraPrint, AWordLongerThanTheLineIsBrokenWithinTheMargin)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    QStringList addresses;
    for (int n = 1; n <= 4; ++n) {
        addresses << QStringLiteral("https://www.example.org/") + QString(60, QChar(u'a' + n))
                         + QStringLiteral("/weekly-plan/answer-%1.html").arg(n);
        frm.txtLumaraQuestion[std::size_t(n)]->setPlainText(QStringLiteral("See ") + addresses.last() + QStringLiteral(" now."));
    }
    const PrintedDocument doc = print(frm);
    ASSERT_FALSE(doc.items.isEmpty());
    EXPECT_EQ(testsupport::textsPastTheRightMargin(doc, 1440), QStringList());
    for (const QString& address : std::as_const(addresses)) {
        EXPECT_GE(address.size(), 105);
        EXPECT_TRUE(testsupport::runTogether(doc).contains(address)) << address.toStdString();
    }
}

// A profile's name longer than the line heads every page over more lines within the margin.
TEST_F(LumaraPrint, ALongProfileNameInTheHeadingIsBrokenWithinTheMargin)
{
    const QString name = QStringLiteral("Maximiliana Wilhelmina Konstantinopolous-Featherstonehaugh of Llanfair");
    panel->txtPersonName->setText(name);
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    const PrintedDocument doc = print(frm);
    ASSERT_FALSE(doc.items.isEmpty());
    EXPECT_EQ(testsupport::textsOffThePage(doc, 1440), QStringList());
    EXPECT_TRUE(testsupport::runTogether(doc).remove(u' ').contains(
        QString(name + QStringLiteral(": LUMARA Journal For ") + frm.txtDate->text()).remove(u' ')));
    const int checklist = indexOf(doc, QStringLiteral("LUMARA Program Checklist"));
    ASSERT_GT(checklist, 1) << "a heading of more than one line comes first";
    for (int i = 0; i < checklist; ++i)
        EXPECT_LE(doc.items[i].rect.bottom(), doc.items[checklist].rect.top()) << doc.items[i].text.toStdString();
}

TEST_F(LumaraPrint, AnswersEndingLowOnThePagePutTheInventoryOnTheNextOne)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    auto printWithLines = [&](int count) {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("Line %1").arg(i);
        frm.txtLumaraQuestion[4]->setPlainText(lines.join('\n'));
        return print(frm);
    };
    // One line of answer 4: the inventory follows on the same page after two empty lines.
    const PrintedDocument shortDoc = printWithLines(1);
    const int only = indexOf(shortDoc, "Line 1");
    ASSERT_GE(only, 0);
    const PrintedItem& lastLine = shortDoc.items[only];
    ASSERT_LT(lastLine.rect.bottom(), 10500);
    EXPECT_EQ(shortDoc.items[only + 1].text, "");
    EXPECT_EQ(shortDoc.items[only + 2].text, "");
    EXPECT_EQ(shortDoc.items[only + 3].text, "Dolora Inventory");
    EXPECT_EQ(shortDoc.items[only + 3].page, 1);

    // Enough lines to end the answers between 10500 and the foot: the inventory starts page 2.
    const double lineHeight = lastLine.rect.height();
    const int count = 1 + int((10500 - lastLine.rect.bottom()) / lineHeight) + 2;
    const PrintedDocument longDoc = printWithLines(count);
    const int last = indexOf(longDoc, QStringLiteral("Line %1").arg(count));
    ASSERT_GE(last, 0);
    ASSERT_GE(longDoc.items[last].rect.bottom(), 10500);
    ASSERT_LT(longDoc.items[last].rect.bottom(), 14400);
    const int inventory = indexOf(longDoc, "Dolora Inventory");
    EXPECT_EQ(inventory, last + 4); // the heading line and its two empty lines between
    EXPECT_EQ(longDoc.items[inventory].page, 2);
    EXPECT_EQ(longDoc.items[last + 1].text, heading(frm));
    EXPECT_EQ(longDoc.items[last + 1].page, 2);
}

TEST_F(LumaraPrint, APrinterThatFailsEndsTheRunQuietlyAndTheEditsAreStored)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    frm.chkLumaraSupplements->setChecked(true);
    print(frm, platform::PrintCapture::Mode::PrinterFails);
    EXPECT_TRUE(dayValue(Day, "Supplements").toBool());
    EXPECT_TRUE(errorLogLines().isEmpty());
}

} // namespace

namespace {

TEST_F(LumaraPrint, TheScoresJustTakenArePrinted)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    responder.expectWindow<lumara::frmLumaraScore>([](lumara::frmLumaraScore& w) {
        QRadioButton* option = w.optQuestion[2][3];
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(frm.cmdLumaraScore, Qt::LeftButton);
    const PrintedDocument doc = print(frm);
    EXPECT_GE(indexOf(doc, "I felt energetic most of the day.   [4]"), 0);
    EXPECT_GE(indexOf(doc, "I slept well and woke refreshed.   [0]"), 0);
    EXPECT_EQ(doc.items.last().text, "Total Score: [4]  (out of 50)");
}

} // namespace
