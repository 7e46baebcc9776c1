// Hostile text and numbers typed into the calendar's weight boxes: each is stored as typed or
// refused with the weight's own message, and no other row changes.
#include "CalendarWindowFixture.h"

#include "support/DatabaseDump.h"
#include "support/HostileInput.h"
#include "support/QStringPrint.h"
#include "support/ScopedLocale.h"

#include <cmath>

namespace {

using platform::Answer;

class CalendarBadInputTest : public CalendarWindowTest {
protected:
    void SetUp() override
    {
        CalendarWindowTest::SetUp();
        // A weigh-in before and after the day typed into, and another profile's row on that day.
        addWeight(march(2), 180, 0);
        addWeight(march(9), 178, 2);
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO people (PersonID, PersonName) VALUES (2, 'Other')")));
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
                                                "VALUES (2, ?, 150, 1)"),
                                 {march(5)}));
    }

    static QString otherTables() { return testsupport::dumpDatabase(core::MainDB().path(), {"weight_loss"}); }
    static QVariantList weightRows(const QString& where)
    {
        QVariantList values;
        const auto result = db().query(QStringLiteral("SELECT ThisWeight, ThisLoss FROM weight_loss WHERE ") + where +
                                       QStringLiteral(" ORDER BY PersonID, ThisDate"));
        for (const QVariantList& row : result->rows)
            values << row[0] << row[1];
        return values;
    }
    // The text typed into 5 March's box and the box left by Tab, a refusal answered: the boxes shown.
    QList<tests::ModalRecord> leaveFifthWith(const QString& text, bool refused)
    {
        tests::Responder responder;
        if (refused)
            responder.expectBox("Invalid Weight", Answer::Ok);
        typeWeight(march(5), text);
        pressTab();
        return responder.records();
    }
    // A refused text stays in the box with the focus; the day and the next weigh-in are as they were.
    void expectRefusedAndKept(const QString& text)
    {
        EXPECT_FALSE(storedRow(march(5))) << "stored as " << storedRow(march(5))->weight;
        EXPECT_EQ(storedRow(march(9))->loss, 2.0) << "the next weigh-in is re-based on the refused weight";
        EXPECT_EQ(QApplication::focusWidget(), box(march(5)));
        EXPECT_EQ(box(march(5))->text(), text) << "what was typed stays in the box";
    }
    // Cleared again, so that the next case starts from the same rows.
    void clearFifth()
    {
        enterWeight(march(5), QString());
        EXPECT_FALSE(storedRow(march(5)));
        EXPECT_EQ(storedRow(march(9))->loss, 2.0);
    }
    // The rows around the typed day and the other profile's, which no entry may touch but the
    // next weigh-in's loss.
    static QVariantList untouchedRows()
    {
        return weightRows(QStringLiteral("PersonID = 2 OR ThisDate = '2026-03-02'"));
    }
};

TEST_F(CalendarBadInputTest, TextIsRefusedAsNoNumberAndChangesNothing)
{
    openCalendar();
    const QString before = otherTables();
    const QVariantList rows = weightRows(QStringLiteral("1 = 1"));
    for (const testsupport::HostileInput& input : testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        leaveFifthWith(input.text, true);
        EXPECT_EQ(QApplication::focusWidget(), box(march(5)));
        EXPECT_EQ(box(march(5))->text(), input.text) << "what was typed stays in the box";
        EXPECT_EQ(weightRows(QStringLiteral("1 = 1")), rows);
    }
    EXPECT_EQ(otherTables(), before);
}

TEST_F(CalendarBadInputTest, NumbersAreStoredAsTypedOrRefusedWithAMessage)
{
    struct Case {
        const char* text;
        std::optional<double> stored; // none: refused with "Invalid Weight"
    };
    // A positive number is a weight, however large; the labels show its loss as worked out.
    const Case cases[] = {{"99999", 99999.0}, {"-5", std::nullopt}, {"1e308", 1e308},
                          {"NaN", std::nullopt}, {"1,5", std::nullopt}};
    QStringList names;
    for (const testsupport::HostileInput& input : testsupport::hostileNumbers())
        names << input.text;
    ASSERT_EQ(names.size(), std::size(cases));
    openCalendar();
    const QString before = otherTables();
    const QVariantList around = untouchedRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(names.contains(QLatin1String(c.text)));
        leaveFifthWith(QLatin1String(c.text), !c.stored);
        EXPECT_EQ(untouchedRows(), around);
        if (c.stored) {
            ASSERT_TRUE(storedRow(march(5)));
            EXPECT_EQ(storedRow(march(5))->weight, *c.stored);
            EXPECT_EQ(storedRow(march(9))->loss, *c.stored - 178);
            for (const QDate& day : {march(5), march(9)}) {
                const QString shown = loss(day)->text();
                EXPECT_FALSE(shown.isEmpty() || shown.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
                             shown.contains(QLatin1String("nan"), Qt::CaseInsensitive))
                    << shown.toStdString();
            }
        } else {
            expectRefusedAndKept(QLatin1String(c.text));
        }
        clearFifth();
    }
    EXPECT_EQ(otherTables(), before);
}

// The day keeps two decimals: a weight that keeps none of them would be stored as 0, with the
// whole previous weight as its loss and the next weigh-in re-based on it. Such a weight is refused
// as 0 is, in each way it can be typed; one that keeps a hundredth is a weight.
TEST_F(CalendarBadInputTest, AWeightThatWouldBeStoredAsZeroIsRefusedAsZeroIs)
{
    struct Stored {
        double weight;
        double loss;     // from the day's one-decimal label
        double nextLoss; // the typed number less the next weight, to two decimals
    };
    struct Case {
        QLocale locale;
        const char* text;
        std::optional<Stored> stored; // none: refused as no positive weight
    };
    const QLocale english = testsupport::englishUS();
    const QLocale german = testsupport::germanDE();
    const Case cases[] = {
        {english, "0.004", std::nullopt}, {english, "0.00499", std::nullopt}, {english, "1e-320", std::nullopt},
        {english, "4.9e-324", std::nullopt}, {english, "-0", std::nullopt}, {english, "-0.004", std::nullopt},
        {english, "0.000", std::nullopt}, {english, ".001", std::nullopt}, {german, "0,004", std::nullopt},
        {german, "0,0049", std::nullopt}, {english, "0.005", Stored{0.01, 180, -178}},
        {english, "0.01", Stored{0.01, 180, -177.99}}, {german, "0,005", Stored{0.01, 180, -178}},
    };
    openCalendar();
    const QString before = otherTables();
    const QVariantList around = untouchedRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.text);
        const testsupport::ScopedLocale inLocale{c.locale};
        const QList<tests::ModalRecord> boxes = leaveFifthWith(QLatin1String(c.text), !c.stored);
        EXPECT_EQ(untouchedRows(), around);
        if (c.stored) {
            ASSERT_TRUE(storedRow(march(5)));
            EXPECT_EQ(storedRow(march(5))->weight, c.stored->weight);
            EXPECT_EQ(storedRow(march(5))->loss, c.stored->loss);
            EXPECT_EQ(storedRow(march(9))->loss, c.stored->nextLoss);
        } else {
            EXPECT_EQ(boxes.size(), 1);
            if (!boxes.isEmpty()) {
                EXPECT_EQ(boxes[0].text,
                          "The weight that you entered is invalid.  Please enter a positive value for your weight.");
            }
            expectRefusedAndKept(QLatin1String(c.text));
            EXPECT_EQ(loss(march(5))->text(), "");
        }
        clearFifth();
    }
    EXPECT_EQ(otherTables(), before);
}

} // namespace
