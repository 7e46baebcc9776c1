/*
 * Exercises the database wrapper against real SQLite files: how values go in and come back, how
 * errors are reported, and how tables, attached files and open statements behave. The fixture
 * opens a data file before a test body runs, and the bodies lean on its seeded meals table, so the
 * expected counts and texts come from those rows. Results mostly return through scalar() or a
 * query result, while failures are read afterwards from lastError(), which holds the outcome of
 * the latest call. The last two tests go below that level and drive Statement by hand: reset, bind
 * each parameter, then pass it to executeBound().
 */
#include "DbFixture.h"

#include "platform/Statement.h"

#include <QDateTime>
#include <QFile>
#include <QSize>

#include <iterator>

using platform::Database;
using platform::FieldType;
using platform::OpenMode;
using platform::SqlParams;

// GoogleTest builds a new fixture object for each test, so a body may delete or rewrite rows
// through db without restoring them.
class DatabaseUse : public DbTest {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so no test goes on with a
    // database that failed to open.
    void SetUp() override { ASSERT_TRUE(db.open(makeDataFile()).ok()); }
    Database db;
};

TEST_F(DatabaseUse, BoundValuesOfEveryTypeRoundTrip)
{
    // The column has no declared type, so SQLite applies no conversion of its own and what comes
    // back shows only what the binding stored.
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE t (v)")));
    struct Case {
        QVariant in;
        QVariant out;
    };
    // Each pair is the value bound and the value expected back. -9007199254740993 lies one beyond
    // 2^53 in magnitude, so a detour through double would return it as ...992. A QDateTime at
    // midnight is stored as a bare date, while 13:05:07 keeps its time. An invalid QDate becomes
    // NULL, but a null QString stays text.
    const Case cases[] = {
        {QVariant(), QVariant()},
        {true, qlonglong(1)},
        {false, qlonglong(0)},
        {42, qlonglong(42)},
        {qlonglong(-9007199254740993LL), qlonglong(-9007199254740993LL)},
        {2.675, 2.675},
        {QDate(2004, 3, 5), QStringLiteral("2004-03-05")},
        {QDate(), QVariant()},
        {QDateTime(QDate(2004, 12, 9), QTime(0, 0)), QStringLiteral("2004-12-09")},
        {QDateTime(QDate(2004, 12, 9), QTime(13, 5, 7)), QStringLiteral("2004-12-09 13:05:07")},
        {QStringLiteral("it's \"quoted\" % _ \\ Calories"), QStringLiteral("it's \"quoted\" % _ \\ Calories")},
        {QString(), QString()},
        {QStringLiteral("Ünïcødé ✓"), QStringLiteral("Ünïcødé ✓")},
        {QByteArray("\0\1\2", 3), QByteArray("\0\1\2", 3)},
    };
    for (const Case& c : cases) {
        // Emptying the table leaves one row at a time, so the scalar and the count below can only
        // see the current case.
        ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM t")));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {c.in})) << db.lastError().text().toStdString();
        const QVariant back = db.scalar(QStringLiteral("SELECT v FROM t"));
        EXPECT_EQ(back, c.out) << c.in.toString().toStdString();
        // IS is used because "v = NULL" is never true in SQL; with =, the cases stored as NULL
        // would count 0 instead of 1.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE v IS ?"), {c.in}).toInt(), 1)
            << "a bound value finds itself: " << c.in.toString().toStdString();
    }
}

TEST_F(DatabaseUse, DateAndYesNoFieldsReadBackAsQDateAndBool)
{
    const auto result = db.query(QStringLiteral("SELECT ThisDate, IsPlanned, NetCarbs FROM meals WHERE RecordID = 2"));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->rows.size(), 1);
    // Conversion follows the column's kind, not the stored value: IsPlanned comes back as false,
    // while NetCarbs stays the integer 1 and is not turned into true.
    EXPECT_EQ(result->rows[0][0], QVariant(QDate(2004, 3, 6)));
    EXPECT_EQ(result->rows[0][1], QVariant(false));
    EXPECT_EQ(result->rows[0][2], QVariant(qlonglong(1)));
    EXPECT_EQ(result->columns[0].kind, platform::ColumnInfo::Kind::Date);
    EXPECT_EQ(result->columns[1].kind, platform::ColumnInfo::Kind::Boolean);
    EXPECT_EQ(result->columns[2].table, QStringLiteral("meals"));
}

TEST_F(DatabaseUse, NamedPositionalAndMixedParameters)
{
    SqlParams named;
    // A name may be given with its prefix or without: ":person" matches as written, and plain "id"
    // finds @id here and $id in the next query.
    named.set(QStringLiteral(":person"), 1).set(QStringLiteral("id"), 3);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MealDesc FROM meals WHERE PersonID = :person AND RecordID = @id"), named),
              QVariant(QStringLiteral("Cherry pie")));
    // The positional 1 fills the lone ?, and the named value fills $id, so both ways of supplying
    // values work in one statement.
    SqlParams mixed{1};
    mixed.set(QStringLiteral("id"), 4);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MealDesc FROM meals WHERE PersonID = ? AND RecordID = $id"), mixed),
              QVariant(QStringLiteral("apple juice")));
    // Numbered parameters pick by position in the list, not by order in the text: ?2 is "a" and ?1
    // is "b", which gives "ab".
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ?2 || ?1"), {QStringLiteral("b"), QStringLiteral("a")}),
              QVariant(QStringLiteral("ab")));

    // SQLite reads an unbound parameter as NULL, and a NULL sum would also give an invalid
    // QVariant. Only the error check on the next line tells the two apart.
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT ? + ?"), {1}).isValid());
    EXPECT_TRUE(db.lastError().isError()) << "a missing value is an error, not NULL";
    EXPECT_FALSE(db.execute(QStringLiteral("SELECT ?"), {1, 2}));
    EXPECT_TRUE(db.lastError().isError()) << "a value left over is an error";
    EXPECT_FALSE(db.execute(QStringLiteral("SELECT :nothing"), {}));
}

TEST_F(DatabaseUse, ErrorsNameTheStatementAndSuccessClearsThem)
{
    const QString bad = QStringLiteral("SELECT Nothing FROM meals");
    EXPECT_FALSE(db.execute(bad));
    EXPECT_EQ(db.lastError().sql, bad);
    // 1 is SQLITE_ERROR, SQLite's general code for a statement it cannot prepare, here because of
    // an unknown column.
    EXPECT_EQ(db.lastError().code, 1);
    EXPECT_TRUE(db.lastError().text().contains(bad));
    EXPECT_TRUE(db.execute(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(db.lastError().isError());

    // Text holding a second statement is refused before its first one runs; the count of 6 below
    // shows that the first DELETE had no effect.
    EXPECT_FALSE(db.execute(QStringLiteral("DELETE FROM meals; DELETE FROM version_info")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM meals")).toInt(), 6) << "nothing of a refused text ran";
    // A comment after the closing semicolon is not a second statement, so this text is accepted.
    EXPECT_TRUE(db.execute(QStringLiteral("SELECT 1; -- a comment\n")));
}

TEST_F(DatabaseUse, ScalarAndRowsAffected)
{
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MAX(RecordID) FROM meals WHERE PersonID = ?"), {1}).toInt(), 5);
    // No matching row and a failed query both return an invalid QVariant, so a caller has to look
    // at lastError() to know which happened.
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT RecordID FROM meals WHERE PersonID = 99")).isValid());
    EXPECT_FALSE(db.lastError().isError()) << "no row is no error";
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT x FROM missing_table")).isValid());
    EXPECT_TRUE(db.lastError().isError());

    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE meals SET Calories = 0 WHERE PersonID = ?"), {1}));
    EXPECT_EQ(db.rowsAffected(), 5);
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE meals SET Calories = 0 WHERE PersonID = 99")));
    EXPECT_EQ(db.rowsAffected(), 0);
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE x (a)")));
    EXPECT_EQ(db.rowsAffected(), 0);
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO x VALUES (1)")));
    EXPECT_EQ(db.rowsAffected(), 1);
    // The table has no INTEGER PRIMARY KEY, so SQLite assigns the rowid itself, starting at 1 in
    // an empty table.
    EXPECT_EQ(db.lastInsertRowId(), 1);
}

TEST_F(DatabaseUse, StructureProbesIgnoreCase)
{
    EXPECT_TRUE(db.tableExists(QStringLiteral("MEALS")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("lumara_journal")));
    EXPECT_TRUE(db.fieldExists(QStringLiteral("Meals"), QStringLiteral("netcarbs")));
    EXPECT_FALSE(db.fieldExists(QStringLiteral("meals"), QStringLiteral("SugarAlcohols")));
    // A missing table gives plain false, the same answer as a missing field.
    EXPECT_FALSE(db.fieldExists(QStringLiteral("nope"), QStringLiteral("PersonID")));

    const auto fields = db.tableFields(QStringLiteral("meals"));
    ASSERT_EQ(fields.size(), 7);
    EXPECT_EQ(fields[0].name, QStringLiteral("PersonID"));
    // Key positions count from 1, in the order of the key's columns.
    EXPECT_EQ(fields[0].primaryKeyPosition, 1);
    EXPECT_EQ(fields[1].primaryKeyPosition, 2);
    EXPECT_EQ(fields[6].declaredType, QStringLiteral("BOOLEAN"));
    EXPECT_TRUE(fields[6].notNull);
    // keyFields() returns the names in key order and with the spelling they were declared in.
    EXPECT_EQ(db.keyFields(QStringLiteral("meals")), (QStringList{QStringLiteral("PersonID"), QStringLiteral("RecordID")}));
}

TEST_F(DatabaseUse, CreatedTablesFollowTheTypeRules)
{
    platform::TableDef people;
    people.name = QStringLiteral("people");
    // The last entry of a field is its default, with {} for none. The apostrophe in "it's me"
    // checks that the default is quoted properly when the CREATE TABLE text is built.
    people.fields = {{QStringLiteral("PersonID"), FieldType::Integer, true, {}},
                     {QStringLiteral("PersonName"), FieldType::Text, false, QStringLiteral("it's me")},
                     {QStringLiteral("NutTargetID"), FieldType::Byte, false, 30}};
    people.primaryKey = {QStringLiteral("PersonID")};
    ASSERT_TRUE(db.createTable(people)) << db.lastError().text().toStdString();
    platform::TableDef notes;
    notes.name = QStringLiteral("notes");
    notes.fields = {{QStringLiteral("PersonID"), FieldType::Integer, true, {}},
                    {QStringLiteral("Note"), FieldType::Memo, false, {}},
                    {QStringLiteral("Done"), FieldType::YesNo, false, true}};
    // A foreign key lists its own columns, then the parent table and the parent's columns.
    // PersonID is the primary key of people, as SQLite needs a unique parent key.
    notes.foreignKeys = {{{QStringLiteral("PersonID")}, QStringLiteral("people"), {QStringLiteral("PersonID")}}};
    ASSERT_TRUE(db.createTable(notes)) << db.lastError().text().toStdString();
    ASSERT_TRUE(db.createIndex({QStringLiteral("NotesPerson"), QStringLiteral("notes"), {QStringLiteral("PersonID")}, false}));

    // Only the key is given, so PersonName and NutTargetID are filled from their defaults.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO people (PersonID) VALUES (1)")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PersonName FROM people")).toString(), QStringLiteral("it's me"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM people WHERE PersonName = 'IT''S ME'")).toInt(), 1)
        << "text compares without regard to case";
    // 256 is the first value above the range, so the table itself must refuse it; SQLite's integer
    // storage would take it.
    EXPECT_FALSE(db.execute(QStringLiteral("UPDATE people SET NutTargetID = 256"))) << "a Byte holds 0..255";
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO notes (PersonID, Note) VALUES (1, 'x')")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Done FROM notes")), QVariant(true));
    // A yes/no field takes only its two flag values, so 2 is turned down by the table.
    EXPECT_FALSE(db.execute(QStringLiteral("UPDATE notes SET Done = 2")));
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO notes (PersonID) VALUES (7)"))) << "foreign keys are on";
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE people SET PersonID = 5")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PersonID FROM notes")).toInt(), 5) << "updates cascade";
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM people")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM notes")).toInt(), 0) << "deletes cascade";
    // One person was deleted directly and one note went with it, yet the count is 1. It still
    // describes the DELETE although a SELECT ran in between.
    EXPECT_EQ(db.rowsAffected(), 1) << "cascaded rows are not counted";
}

namespace {

// A file to attach: one food, and the journal kept as given.
void makeFileToAttach(const QString& file, const char* journalMode)
{
    Database o;
    ASSERT_TRUE(o.open(file, OpenMode::CreateIfMissing).ok());
    ASSERT_TRUE(o.execute(QStringLiteral("CREATE TABLE foods (MealID INTEGER PRIMARY KEY, MealDesc TEXT)")));
    ASSERT_TRUE(o.execute(QStringLiteral("INSERT INTO foods VALUES (1, 'Kiwi')")));
    ASSERT_TRUE(o.execute(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(journalMode))));
}

// Byte 18 of a database file's header: 1 for a rollback journal, 2 for write-ahead logging.
int attachedJournalFormat(const QString& file)
{
    QFile f(file);
    // Nineteen bytes are the least that include offset 18. A file that cannot be opened or is
    // shorter yields -1, which matches neither journal format.
    const QByteArray head = f.open(QIODevice::ReadOnly) ? f.read(19) : QByteArray();
    return head.size() == 19 ? int(head[18]) : -1;
}

} // namespace

TEST_F(DatabaseUse, AttachAnotherFileByBoundName)
{
    // The apostrophe would end a quoted SQL literal early, so attaching works only if the file
    // name is bound or escaped.
    const QString other = path("it's other.dat");
    makeFileToAttach(other, "DELETE");
    ASSERT_TRUE(db.attach(other, QStringLiteral("newfoods"))) << db.lastError().text().toStdString();
    EXPECT_TRUE(db.tableExists(QStringLiteral("foods"), QStringLiteral("newfoods")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MealDesc FROM newfoods.foods")).toString(), QStringLiteral("Kiwi"));
    EXPECT_TRUE(db.detach(QStringLiteral("newfoods")));
    // A plain SQLite ATTACH may create a missing file; here the call has to fail and leave nothing
    // on disk.
    EXPECT_FALSE(db.attach(path("absent.dat"), QStringLiteral("absent")));
    EXPECT_FALSE(QFileInfo::exists(path("absent.dat")));
    // The schema name is checked as well: one carrying SQL is refused, and meals is still there
    // afterwards.
    EXPECT_FALSE(db.attach(other, QStringLiteral("x; DROP TABLE meals")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("meals")));
}

TEST_F(DatabaseUse, AttachReadOnlyChangesNothingOfTheFile)
{
    // In a SQLite URI, % starts an escape, ? the query and # the fragment. Unescaped, this name
    // would be cut to "old 100%", which is why the test later checks that no such file appeared.
    const QString other = path("old 100%?#1.dat");
    makeFileToAttach(other, "WAL");
    // Confirms that the file starts out in write-ahead logging, so the same value at the end means
    // it was left unchanged.
    ASSERT_EQ(attachedJournalFormat(other), 2);

    ASSERT_TRUE(db.attachReadOnly(other, QStringLiteral("old"))) << db.lastError().text().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MealDesc FROM old.foods")).toString(), QStringLiteral("Kiwi"));
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO old.foods VALUES (2, 'Plum')")));
    // Even asked to, the connection cannot switch the file's journal.
    db.execute(QStringLiteral("PRAGMA old.journal_mode = DELETE"));
    EXPECT_TRUE(db.detach(QStringLiteral("old")));

    EXPECT_EQ(attachedJournalFormat(other), 2) << "the file keeps its journal mode";
    EXPECT_FALSE(QFileInfo::exists(path("old 100%")));
    EXPECT_FALSE(db.attachReadOnly(path("absent.dat"), QStringLiteral("absent")));
    EXPECT_FALSE(QFileInfo::exists(path("absent.dat")));
}

TEST_F(DatabaseUse, CloseFinalisesStatementsStillAlive)
{
    platform::Statement statement(db, QStringLiteral("SELECT MealDesc FROM meals"));
    // Stepping to a row and stopping there leaves the read unfinished, so the statement still
    // holds its lock when the database closes.
    ASSERT_EQ(statement.step(), platform::Statement::Step::Row);
    db.close();
    EXPECT_FALSE(db.isOpen());
    // The statement object outlives its connection, and stepping it must report an error instead
    // of touching the finalised handle.
    EXPECT_EQ(statement.step(), platform::Statement::Step::Error);
    ASSERT_TRUE(db.reopen().ok());
    EXPECT_TRUE(db.execute(QStringLiteral("DELETE FROM meals"))) << "no lock is left behind";
}

// A value handed from one statement to another's parameter arrives as reading it and binding
// the QVariant would store it: flags as 0/1, dates in their one form, text and blobs unchanged.
TEST_F(DatabaseUse, AColumnBoundFromAnotherStatementStoresWhatItsValueWould)
{
    // The three tables share one definition, so a difference in what they store can only come from
    // the way the values were bound. The untyped raw column keeps values as they arrive.
    const QString kinds = QStringLiteral("(flag BOOLEAN, day DATE, amount REAL, count INTEGER, note TEXT, raw)");
    for (const char* table : {"source", "byColumn", "byValue"})
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE %1 %2").arg(QLatin1String(table), kinds)));
    // The rows mix ordinary values with awkward ones: flags other than 0 and 1, the impossible 30
    // February, a date without padding, a number in the date column, and text that is not valid
    // UTF-8.
    const char* const rows[] = {
        "(-1, '2020-02-29', 2.675, 9007199254740993, 'plain', NULL)",
        "(2, '2021-02-30', 'abc', '12', 'Ünïcødé ✓', X'')",
        "(0, '0999-05-05', X'0001', 1.5, CAST(X'FF41' AS TEXT), 'x')",
        "('yes', '2020-2-29x', NULL, NULL, '', -7)",
        "(NULL, '2020-02-29 10:00', '', 3, X'00', 2.5)",
        "(1, 'Ünï-çø-dé', 1e308, -1, '  7 ', CAST(X'C3' AS TEXT))",
        "(1, 20200229, 0.1, 0, 'x', '2020-02-29')",
        "(1, 2.5, -0.0, 1, NULL, 1)",
    };
    // Written as SQL literals, the rows reach the source table without passing through the binding
    // code under test.
    for (const char* row : rows)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO source VALUES %1").arg(QString::fromUtf8(row))));

    platform::Statement source(db, QStringLiteral("SELECT * FROM source ORDER BY rowid"));
    platform::Statement byColumn(db, QStringLiteral("INSERT INTO byColumn VALUES (?, ?, ?, ?, ?, ?)"));
    platform::Statement byValue(db, QStringLiteral("INSERT INTO byValue VALUES (?, ?, ?, ?, ?, ?)"));
    int copied = 0;
    while (source.step() == platform::Statement::Step::Row) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so both
        // inserts are reset before they take the next row.
        byColumn.reset();
        byValue.reset();
        for (int column = 0; column < source.columnCount(); ++column) {
            // Parameters count from 1 and result columns from 0, hence the + 1.
            EXPECT_TRUE(byColumn.bindColumn(column + 1, source, column));
            EXPECT_TRUE(byValue.bindAt(column + 1, source.value(column)));
        }
        ASSERT_TRUE(db.executeBound(byColumn)) << db.lastError().text().toStdString();
        ASSERT_TRUE(db.executeBound(byValue)) << db.lastError().text().toStdString();
        ++copied;
    }
    // An error from step() ends the loop just as the last row does, so the count proves that the
    // whole table was copied.
    ASSERT_EQ(copied, int(std::size(rows)));
    // typeof() separates values that may look alike, such as integer 1 and text '1'. quote() turns
    // NULL into the word NULL; a bare NULL would make the whole concatenation NULL and drop that
    // row from group_concat.
    const QString stored = QStringLiteral(
        "SELECT group_concat(typeof(flag) || quote(flag) || typeof(day) || quote(day) || typeof(amount) || quote(amount) "
        "|| typeof(count) || quote(count) || typeof(note) || quote(note) || typeof(raw) || quote(raw), '|') "
        "FROM (SELECT * FROM %1 ORDER BY rowid)");
    const QString expected = db.scalar(stored.arg(QStringLiteral("byValue"))).toString();
    EXPECT_EQ(db.scalar(stored.arg(QStringLiteral("byColumn"))).toString(), expected);
    // Guards against both paths agreeing on the wrong thing: the first row's flag was -1 in the
    // source and must be stored as integer 1, followed by its date as text.
    EXPECT_TRUE(expected.contains(QStringLiteral("integer1text'2020-02-29'"))) << expected.toStdString();
}

TEST_F(DatabaseUse, RunningValuesBoundOneByOneReportsAFailedBindingOrRun)
{
    platform::Statement insert(db, QStringLiteral("INSERT INTO meals (PersonID, RecordID) VALUES (?, ?)"));
    insert.reset();
    insert.bindAt(1, 1);
    // QSize has no SQL form. The failed binding is remembered by the statement, so executeBound()
    // refuses to run it even if the caller ignores this result.
    EXPECT_FALSE(insert.bindAt(2, QVariant::fromValue(QSize(1, 2))));
    EXPECT_FALSE(db.executeBound(insert));
    EXPECT_EQ(db.lastError().code, 20) << "the binding's own error: a value that cannot be stored";

    // Resetting also clears the remembered binding failure; otherwise the runs below would go on
    // reporting code 20.
    insert.reset();
    insert.bindAt(1, 1);
    insert.bindAt(2, 2);
    EXPECT_FALSE(db.executeBound(insert)) << "a key the table holds";
    // 19 is SQLITE_CONSTRAINT: the pair (1, 2) is already a key in meals, so this time the
    // bindings succeed and the run itself fails.
    EXPECT_EQ(db.lastError().code, 19);

    insert.reset();
    insert.bindAt(1, 1);
    // RecordID 99 is free for this person, so the same statement now runs after two failures, and
    // its success clears the last error.
    insert.bindAt(2, 99);
    EXPECT_TRUE(db.executeBound(insert));
    EXPECT_EQ(db.rowsAffected(), 1);
    EXPECT_FALSE(db.lastError().isError());
}
