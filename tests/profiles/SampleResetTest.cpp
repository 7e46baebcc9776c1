/*
 * Changes the journals of the two sample profiles and checks that ResetSampleProfile brings them
 * back to the pristine rows in the *_sample tables. Journal and sample rows are read through the
 * same column list and order, so they can be compared directly, while a full snapshot of every
 * journal table shows what must stay as it was. Message boxes are answered by a Responder, whose
 * expectations have to be queued before the reset that shows them. Profile -2 is Sample Profile 1
 * and -1 is Sample Profile 2.
 */
#include <gtest/gtest.h>

#include "ProfilesFixture.h"
#include "core/MainDb.h"
#include "platform/Modal.h"
#include "profiles/SampleReset.h"
#include "support/Responder.h"

using profiles::ResetSampleProfile;
using tests::ModalRecord;
using tests::Responder;

namespace {

// Each name also exists with the ending _sample, and both the comparisons and the snapshots run
// over this list. A journal table left out of it would go unchecked.
const QStringList JournalTables{"activities", "meals", "measurements", "notes", "weight_loss"};

class SampleResetTest : public testprofiles::ProfilesTest {
protected:
    void SetUp() override
    {
        ProfilesTest::SetUp();
        // Alice is the bystander: a reset that forgot to limit itself to one profile would remove
        // or alter her weight and her note.
        addProfile(5, "Alice");
        exec("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (5, '2024-06-01', 180);");
        exec("INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (5, 1, '2024-06-01', 'Mine');");
    }

    // The sample table's columns, which the journal table has too.
    QString columnsOf(const QString& table)
    {
        // Taken from the sample table because the journal table may have further columns. With
        // SELECT * the two sides could then never be equal.
        QStringList names;
        for (const platform::FieldInfo& field : core::MainDB().tableFields(table + "_sample"))
            names << field.name;
        return names.join(", ");
    }
    // The order is by the first three columns, so rows that were deleted and inserted again
    // compare equal wherever the database now keeps them.
    QList<QVariantList> journalRows(const QString& table, int personId)
    {
        return rows(QString("SELECT %1 FROM %2 WHERE PersonID = ? ORDER BY 1, 2, 3;").arg(columnsOf(table), table),
                    {personId});
    }
    QList<QVariantList> sampleRows(const QString& table, int personId)
    {
        return rows(
            QString("SELECT %1 FROM %2_sample WHERE PersonID = ? ORDER BY 1, 2, 3;").arg(columnsOf(table), table),
            {personId});
    }
    // Every row of the profile in every journal table, IsPlanned included.
    QList<QVariantList> everything(int personId)
    {
        // Each row starts with its table's name as a literal, which keeps equal rows of different
        // tables apart. That literal is column 1, so the sorting starts at column 2. One arg()
        // call fills both places marked %1.
        QList<QVariantList> all;
        for (const QString& table : JournalTables)
            all += rows(QString("SELECT '%1', * FROM %1 WHERE PersonID = ? ORDER BY 2, 3, 4;").arg(table), {personId});
        return all;
    }
    void expectAsShipped(int personId)
    {
        for (const QString& table : JournalTables)
            EXPECT_EQ(journalRows(table, personId), sampleRows(table, personId))
                << qPrintable(table) << " of " << personId;
        // IsPlanned is checked on its own, apart from the columns shared with the sample table. A
        // row where it is NULL is not counted, since NULL <> 0 is not true in SQL.
        for (const char* table : {"meals", "activities"})
            EXPECT_EQ(scalar(QString("SELECT Count(*) FROM %1 WHERE PersonID = ? AND IsPlanned <> 0;").arg(table),
                             {personId})
                          .toInt(),
                      0);
    }
    // What a user might do to the samples.
    void changeSamples()
    {
        // Together these cover an added row, a missing row, changed values, a planned activity and
        // an emptied table. Profile -1 gets only the note, and the rest happens to -2.
        exec("INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (-1, 900, '2024-09-01', 'My own note');");
        exec("DELETE FROM weight_loss WHERE PersonID = -2 AND ThisDate = (SELECT Min(ThisDate) FROM weight_loss "
             "WHERE PersonID = -2);");
        exec("UPDATE meals SET Amount = Amount + 3, Calories = 1, Notes = 'changed' WHERE PersonID = -2;");
        exec("INSERT INTO activities (PersonID, RecordID, ThisDate, Duration, Calories, IsPlanned) "
             "VALUES (-2, 900, '2024-09-02', 30, 100, 1);");
        exec("DELETE FROM measurements WHERE PersonID = -2;");
    }
};

} // namespace

TEST_F(SampleResetTest, RestoresBothSamplesExactlyAndLeavesOtherProfilesAlone)
{
    // Taken before any change, so it also shows whether resetting the samples touched a real
    // profile.
    const QList<QVariantList> alice = everything(5);
    changeSamples();
    Responder responder;
    EXPECT_TRUE(ResetSampleProfile("-1"));
    EXPECT_TRUE(ResetSampleProfile("-2"));
    expectAsShipped(-1);
    expectAsShipped(-2);
    EXPECT_EQ(everything(5), alice);
    EXPECT_TRUE(responder.records().isEmpty());
    // Two empty results would also compare equal, so this makes sure there were meals to restore.
    EXPECT_GT(journalRows("meals", -2).size(), 0);
}

TEST_F(SampleResetTest, ANoteAddedToSampleProfile2IsGone)
{
    exec("INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (-1, 900, '2024-09-01', 'My own note');");
    const QList<QVariantList> sample1 = everything(-2);
    ASSERT_TRUE(ResetSampleProfile("-1"));
    EXPECT_EQ(scalar("SELECT Count(*) FROM notes WHERE PersonID = -1 AND Notes = 'My own note';").toInt(), 0);
    EXPECT_EQ(everything(-2), sample1) << "only the profile asked for is reset";
}

TEST_F(SampleResetTest, TwiceGivesWhatOnceGives)
{
    changeSamples();
    ASSERT_TRUE(ResetSampleProfile("-1"));
    // The first reset has rows to put back, the second finds them already in place. Both must end
    // in the same rows, without doubles.
    const QList<QVariantList> once = everything(-1);
    ASSERT_TRUE(ResetSampleProfile("-1"));
    EXPECT_EQ(everything(-1), once);
}

TEST_F(SampleResetTest, OtherIdsChangeNothingAndShowNothing)
{
    changeSamples();
    const QList<QVariantList> before = everything(-2) + everything(-1) + everything(5);
    Responder responder;
    // The id is matched as text, not as a number: " -2" and "-2.0" would both convert to -2 and
    // are still refused. An empty id and a real profile's id return false without a box.
    for (const QString id : {"1", "5", "-3", "-4", "0", "", " -2", "-2.0", "-1 OR 1=1"})
        EXPECT_FALSE(ResetSampleProfile(id)) << qPrintable(id);
    EXPECT_EQ(everything(-2) + everything(-1) + everything(5), before);
    EXPECT_TRUE(responder.records().isEmpty());
}

// A sample journal as shipped is not written at all, so a data file that cannot be written (a
// read-only file, a full disk) says nothing when the program closes.
TEST_F(SampleResetTest, AJournalAsShippedIsNotWritten)
{
    // RAISE(ABORT) makes a DELETE fail once it reaches a row of this table. A reset that still
    // returns true has therefore deleted none of them.
    exec("CREATE TRIGGER no_writes BEFORE DELETE ON weight_loss BEGIN SELECT RAISE(ABORT, 'no writes'); END;");
    Responder responder;
    EXPECT_TRUE(ResetSampleProfile("-1"));
    EXPECT_TRUE(ResetSampleProfile("-2"));
    EXPECT_TRUE(responder.records().isEmpty());
    expectAsShipped(-1);
    expectAsShipped(-2);
    // One row changed is written back, and refused here.
    exec("UPDATE weight_loss SET ThisWeight = ThisWeight + 1 WHERE PersonID = -1 AND "
         "ThisDate = (SELECT min(ThisDate) FROM weight_loss WHERE PersonID = -1)");
    // Queued only now: the two earlier resets must run without any box, and this one has to find
    // its answer waiting.
    responder.expectBox("Error Reseting Data", platform::Answer::Ok);
    EXPECT_FALSE(ResetSampleProfile("-1"));
}

TEST_F(SampleResetTest, AFailureChangesNothingAndIsReported)
{
    changeSamples();
    // The sample table keeps the column, so the INSERT that copies the meals back names a column
    // that meals no longer has. The snapshot is taken after the drop, so both snapshots have the
    // same columns.
    exec("ALTER TABLE meals DROP COLUMN TransFat;");
    const QList<QVariantList> before = everything(-2);
    Responder responder;
    responder.expectBox("Error Reseting Data", platform::Answer::Ok);
    EXPECT_FALSE(ResetSampleProfile("-2"));

    // Activities come before meals, so some rows had already been replaced when the INSERT failed.
    // Only a rollback of the whole reset can make the two snapshots equal.
    EXPECT_EQ(everything(-2), before) << "the activities restored before the failure went back too";
    const QList<ModalRecord> boxes = responder.records(ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith("An error occurred while resetting the sample data.  \r\n\r\n"))
        << qPrintable(boxes[0].text);
    EXPECT_FALSE(boxes[0].text.contains("TransFat")) << "the data file's own words go to the log only";
    EXPECT_TRUE(boxes[0].text.endsWith("Nothing was saved.")) << qPrintable(boxes[0].text);
    EXPECT_EQ(boxes[0].icon, platform::Icon::Critical);
    const QString log = errorLog();
    // The log names the profile and the statement that failed, details which the message box
    // leaves out.
    EXPECT_TRUE(log.contains("basMain, ResetSampleProfile, Error resetting sample data for profile -2 with "
                             "SQL=INSERT INTO meals ("))
        << qPrintable(log);
    EXPECT_TRUE(log.contains(".  Error Description: "));
}
