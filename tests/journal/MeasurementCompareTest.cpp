#include "JournalFixture.h"

#include "journal/JournalViews.h"
#include "journal/MeasurementCompare.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

class MeasurementCompareTest : public JournalTest {
protected:
    void addSet(int id, const QDate& day, double chest, double waist, double bodyFat)
    {
        insert(QStringLiteral("measurements"), {{"PersonID", Person}, {"RecordID", id}, {"ThisDate", day},
                                                {"Chest", chest}, {"Waist", waist}, {"Hips", 42}, {"Biceps", 12},
                                                {"Forearm", 10}, {"Thigh", 22}, {"Calf", 15}, {"BodyFat", bodyFat}});
    }

    static QStringList differences(const tests::JournalHostWindow& journal)
    {
        QStringList texts;
        for (QLabel* panel : journal.measurementDifferencePanels())
            texts << panel->text();
        return texts;
    }
    static QStringList previous(const tests::JournalHostWindow& journal)
    {
        QStringList texts;
        for (QLineEdit* box : journal.previousMeasurementBoxes())
            texts << box->text();
        return texts;
    }
};

} // namespace

TEST(MeasurementCompare, OneDifference)
{
    EXPECT_EQ(journal::measurementDifference("40", "38.5", "0.00"), QStringLiteral("1.50"));
    EXPECT_EQ(journal::measurementDifference("40", "38.5", "0.0"), QStringLiteral("1.5"));
    EXPECT_EQ(journal::measurementDifference("0", "40", "0.00"), QStringLiteral("-40.00"));
    EXPECT_EQ(journal::measurementDifference("40", "", "0.00"), QStringLiteral("--"));
    EXPECT_EQ(journal::measurementDifference("", "40", "0.00"), QStringLiteral("--"));
}

TEST_F(MeasurementCompareTest, TheLatestEarlierSetIsTheOneCompared)
{
    addSet(1, Day.addDays(-20), 42, 38, 33);
    addSet(2, Day.addDays(-10), 41, 37.25, 32.5);
    addSet(3, Day, 40, 36, 31);
    addSet(4, Day.addDays(5), 30, 30, 20);
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(journal.lblHeading2->text(), QStringLiteral("Previous (2/23/2026)"));
    EXPECT_EQ(previous(journal), (QStringList{"41", "37.25", "42", "12", "10", "22", "15", "32.5"}));
    EXPECT_EQ(differences(journal), (QStringList{"1.00", "1.25", "0.00", "0.00", "0.00", "0.00", "0.00", "1.50"}));
}

TEST_F(MeasurementCompareTest, AProfilesFirstSetIsComparedWithZeros)
{
    addSet(1, Day, 40, 36, 31);
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(journal.lblHeading2->text(), QStringLiteral("Previous (none)"));
    EXPECT_EQ(previous(journal), QStringList(8, QStringLiteral("0")));
    EXPECT_EQ(differences(journal).first(), QStringLiteral("-40.00"));
    EXPECT_EQ(differences(journal).last(), QStringLiteral("-31.00"));
}

TEST_F(MeasurementCompareTest, ADayWithoutAnySetShowsNoDifference)
{
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(journal.lblHeading2->text(), QStringLiteral("Previous (none)"));
    EXPECT_EQ(differences(journal), QStringList(8, QStringLiteral("--")));
}

TEST_F(MeasurementCompareTest, CentimetresShowOneDecimalAndBodyFatTwo)
{
    core::options().UomID = 2;
    addSet(1, Day.addDays(-7), 101.5, 90, 30);
    addSet(2, Day, 100, 88.5, 29.5);
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(differences(journal).first(), QStringLiteral("1.5"));
    EXPECT_EQ(differences(journal).last(), QStringLiteral("0.50"));
}

TEST_F(MeasurementCompareTest, EditingADayValueShowsItsDifferenceAtOnce)
{
    addSet(1, Day.addDays(-7), 42, 38, 33);
    addSet(2, Day, 40, 36, 31);
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(3);
    journal.txtWaist1->setFocus();
    journal.txtWaist1->selectAll();
    QTest::keyClick(journal.txtWaist1, Qt::Key_Delete);
    EXPECT_EQ(journal.pnlWaist2->text(), QStringLiteral("--"));
    QTest::keyClicks(journal.txtWaist1, QStringLiteral("35.5"));
    EXPECT_EQ(journal.pnlWaist2->text(), QStringLiteral("2.50"));
    journal.close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Waist FROM measurements WHERE RecordID = 2 AND PersonID = 3")).toDouble(),
              35.5)
        << "the bound box is written when the window closes";
}

TEST_F(MeasurementCompareTest, ThePreviousSetIsLookedUpForEachDayShownButNotForEveryDay)
{
    addSet(1, Day.addDays(-7), 42, 38, 33);
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(journal.lblHeading2->text(), QStringLiteral("Previous (2/26/2026)"));
    journal.showDateBoxDay(Day.addDays(-7));
    journal::SetDiaryRecordSources(journal);
    EXPECT_EQ(journal.lblHeading2->text(), QStringLiteral("Previous (none)"));
    journal.optViewAll->click();
    journal.showDateBoxDay(Day);
    journal::SetDiaryRecordSources(journal);
    EXPECT_EQ(journal.lblHeading2->text(), QStringLiteral("Previous (none)")) << "not while every day is shown";
}
