/*
 * Checks how the programme switch is read from the settings, and how MakeDatabaseChangesLumara
 * adds lumara_journal, its marker row and an optional partner link to a data file. The table tests
 * prepare the settings or the links table, run the change once or more as successive starts would,
 * and query the file afterwards. What a later run does depends on what it finds: with the table
 * and its marker it changes nothing, with the marker text gone it only logs a line, and after a
 * failed run it starts afresh. Whole-file dumps prove that nothing changed, and the error log
 * shows which outcomes count as errors.
 */
#include "../journal/DataFileFixture.h"

#include "core/Registry.h"
#include "lumara/LumaraSwitch.h"
#include "lumara/LumaraTable.h"
#include "platform/SettingsKeys.h"
#include "support/DatabaseDump.h"

#include <QDate>

namespace {

namespace keys = platform::keys;

// Stores a value under the program key, where both the switch and the partner site are read from.
void setProgramValue(const char* name, const QString& value)
{
    core::SaveSettingString(QString::fromLatin1(keys::ProgramKey), QString::fromLatin1(name), value);
}

TEST(LumaraSwitch, IsOnForAnyTextButZeroAndEmpty)
{
    testsupport::TempFolders folders;
    struct Case {
        std::optional<QString> stored;
        bool on;
    };
    // The missing value has to come first, because each later case leaves its text stored. Only an
    // empty text and exactly "0" mean off: "false" is on, and so is " 0", as the text is not
    // trimmed.
    const Case cases[] = {{std::nullopt, false}, {QString(), false},          {QStringLiteral("0"), false},
                          {QStringLiteral("-1"), true}, {QStringLiteral("1"), true}, {QStringLiteral("false"), true},
                          {QStringLiteral(" 0"), true}};
    for (const Case& c : cases) {
        // Starts from the opposite of the expected result, so a read that sets nothing can't pass.
        core::mainState().Lumara = !c.on;
        if (c.stored)
            setProgramValue(keys::Lumara, *c.stored);
        lumara::ReadLumaraSwitch();
        EXPECT_EQ(core::mainState().Lumara, c.on) << (c.stored ? c.stored->toStdString() : "missing");
    }
    // Reading never writes the value back.
    EXPECT_EQ(core::GetSettingString(QString::fromLatin1(keys::ProgramKey), QString::fromLatin1(keys::Lumara),
                                     QStringLiteral("none")),
              QStringLiteral(" 0"));
}

// Runs each test on the fixture's data file, which has no lumara_journal until a test makes it.
class LumaraTable : public DataFileTest {
protected:
    void offerPartner(const QString& address) { setProgramValue(keys::LumaraPartnerSite, address); }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    // LIKE ignores the case of ASCII letters in SQLite, so an address written with LUMARA is
    // counted too.
    int partnerLinks() { return count(QStringLiteral("SELECT count(*) FROM links WHERE Address LIKE '%lumara.example%'")); }
};

TEST_F(LumaraTable, FirstStartMakesTheTableItsMarkerAndThePartnerLink)
{
    offerPartner(QStringLiteral("https://www.lumara.example/program"));
    // The file may hold links of its own, so the new one is measured as a difference.
    const int linksBefore = count(QStringLiteral("SELECT count(*) FROM links"));
    lumara::MakeDatabaseChangesLumara();

    const QList<platform::FieldInfo> fields = db.tableFields(QStringLiteral("lumara_journal"));
    // Two key fields, Light, Exercise and Supplements, ten questions and twenty inventory fields:
    // 2 + 3 + 10 + 20 = 35. That puts Question10 at index 14 and Inventory20 at 34, as checked
    // below.
    ASSERT_EQ(fields.size(), 35);
    EXPECT_EQ(fields[0].name, "PersonID");
    EXPECT_EQ(fields[1].name, "ThisDate");
    EXPECT_EQ(fields[4].name, "Supplements");
    EXPECT_EQ(fields[14].name, "Question10");
    EXPECT_EQ(fields[34].name, "Inventory20");
    // The key over both fields is what limits a profile to one row a day.
    EXPECT_EQ(db.keyFields(QStringLiteral("lumara_journal")), (QStringList{"PersonID", "ThisDate"}));

    const auto rows = db.query(QStringLiteral("SELECT PersonID, ThisDate, Question1, Light, Inventory1 FROM lumara_journal"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rows.size(), 1);
    EXPECT_EQ(rows->rows[0][0].toInt(), -2);
    EXPECT_EQ(rows->rows[0][1].toDate(), QDate(2003, 1, 1));
    EXPECT_EQ(rows->rows[0][2].toString(), "Do Not Delete This Record");
    // The marker sets no minutes and no answers; they stay null instead of becoming 0.
    EXPECT_TRUE(rows->rows[0][3].isNull());
    EXPECT_TRUE(rows->rows[0][4].isNull());

    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM links")), linksBefore + 1);
    // The link is stored under the fixed LinkID 0, which the tests below use to delete or block
    // it.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM links WHERE LinkID = 0 AND Rank = 1 AND "
                                   "Address = 'https://www.lumara.example/program'")),
              1);
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(LumaraTable, RowsGoWithTheirProfile)
{
    lumara::MakeDatabaseChangesLumara();
    exec(QStringLiteral("INSERT INTO people (PersonID, PersonName) VALUES (7, 'Seven')"));
    exec(QStringLiteral("INSERT INTO lumara_journal (PersonID, ThisDate) VALUES (7, '2026-03-05')"));
    // A row needs its profile.
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO lumara_journal (PersonID, ThisDate) VALUES (8, '2026-03-05')")));
    // A changed PersonID carries over to the profile's journal rows, so they are found under 9
    // without being updated here.
    exec(QStringLiteral("UPDATE people SET PersonID = 9 WHERE PersonID = 7"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM lumara_journal WHERE PersonID = 9")), 1);
    // Deleting the profile takes its rows along.
    exec(QStringLiteral("DELETE FROM people WHERE PersonID = 9"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM lumara_journal WHERE PersonID = 9")), 0);
}

TEST_F(LumaraTable, WithoutAConfiguredPartnerSiteNoLinkIsOffered)
{
    // No partner site is stored in this test, so the table must be made while the links stay as
    // they are.
    const int linksBefore = count(QStringLiteral("SELECT count(*) FROM links"));
    lumara::MakeDatabaseChangesLumara();
    EXPECT_TRUE(db.tableExists(QStringLiteral("lumara_journal")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM links")), linksBefore);
}

TEST_F(LumaraTable, ALinkIntoThePartnersDomainIsNotAddedTwice)
{
    offerPartner(QStringLiteral("https://lumara.example"));
    // Differs from the configured address in scheme, subdomain, letter case and path, yet lies in
    // the same domain and so counts as already there.
    exec(QStringLiteral("INSERT INTO links (LinkID, Description, Address, Rank) "
                        "VALUES (77, 'Mine', 'http://shop.LUMARA.example/buy', 3)"));
    lumara::MakeDatabaseChangesLumara();
    // The one match is the row inserted by hand above.
    EXPECT_EQ(partnerLinks(), 1);
}

TEST_F(LumaraTable, ALaterStartChangesNothingAndRestoresNoDeletedLink)
{
    offerPartner(QStringLiteral("https://www.lumara.example"));
    lumara::MakeDatabaseChangesLumara();
    // Stands for a user who removed the link; the next start must respect that although the
    // partner site is still configured.
    exec(QStringLiteral("DELETE FROM links WHERE LinkID = 0"));
    // Taken after the deletion, so a link put back would show up as a difference.
    const QString before = testsupport::dumpDatabase(db.path());
    lumara::MakeDatabaseChangesLumara();
    EXPECT_EQ(testsupport::dumpDatabase(db.path()), before);
    EXPECT_EQ(partnerLinks(), 0);
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(LumaraTable, WithItsMarkerGoneEachStartLogsOneLineAndChangesNothing)
{
    lumara::MakeDatabaseChangesLumara();
    // The row and the table stay; only the marker's text is emptied, and that is enough for it to
    // count as gone.
    exec(QStringLiteral("UPDATE lumara_journal SET Question1 = '' WHERE PersonID = -2"));
    const QString before = testsupport::dumpDatabase(db.path());
    lumara::MakeDatabaseChangesLumara();
    lumara::MakeDatabaseChangesLumara();
    EXPECT_EQ(testsupport::dumpDatabase(db.path()), before);
    const QStringList lines = errorLogLines();
    // One line for each of the two later starts; the first start, which made the table, logged
    // nothing.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(" - basLumara, MakeDatabaseChangesLumara, ")) << lines[0].toStdString();
}

TEST_F(LumaraTable, AFailedStepLeavesNothingBehindAndTheNextStartFinishes)
{
    offerPartner(QStringLiteral("https://www.lumara.example"));
    // With links out of the way the link step fails, while the journal table itself could still be
    // made.
    exec(QStringLiteral("ALTER TABLE links RENAME TO links_away"));
    lumara::MakeDatabaseChangesLumara();
    // The steps stand or fall together: a table left behind would make the next start take the
    // work as done.
    EXPECT_FALSE(db.tableExists(QStringLiteral("lumara_journal")));
    const QStringList lines = errorLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(" - basLumara, MakeDatabaseChangesLumara, ")) << lines[0].toStdString();

    exec(QStringLiteral("ALTER TABLE links_away RENAME TO links"));
    // Nothing remains of the failed run, so this one makes the table, the marker and the link as a
    // first start does.
    lumara::MakeDatabaseChangesLumara();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Question1 FROM lumara_journal WHERE PersonID = -2")).toString(),
              "Do Not Delete This Record");
    EXPECT_EQ(partnerLinks(), 1);
}

TEST_F(LumaraTable, APartnerLinkTheKeyRefusesIsSimplyNotStored)
{
    offerPartner(QStringLiteral("https://www.lumara.example"));
    // Takes LinkID 0 with an address outside the partner's domain, so the link is still wanted but
    // its key is already used.
    exec(QStringLiteral("INSERT INTO links (LinkID, Description, Address, Rank) VALUES (0, 'Taken', 'x', 1)"));
    lumara::MakeDatabaseChangesLumara();
    EXPECT_TRUE(db.tableExists(QStringLiteral("lumara_journal")));
    EXPECT_EQ(partnerLinks(), 0);
    // Unlike a missing links table, a refused key is no error: the table is kept and nothing is
    // logged.
    EXPECT_TRUE(errorLogLines().isEmpty());
}

} // namespace
