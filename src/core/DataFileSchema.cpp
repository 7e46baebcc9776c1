#include "core/DataFileSchema.h"

#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/TableDef.h"

#include <QList>
#include <QMap>
#include <QSet>

namespace core {
namespace {

// One table as SQLite describes it; each part a set, so that the shapes the program gives a table
// (the shipped statement, an upgrade's statement) can stand side by side.
struct TableShape {
    QString name; // as the file spells it
    bool plain = true; // an ordinary table, not a virtual one
    QMap<QString, QSet<QString>> columns; // lower-case name -> declaration
    QMap<QString, QString> columnNames;    // lower-case name -> as spelt
    QSet<QString> relations;
    QMap<QString, QString> indexes; // description -> name
    QSet<QString> rules;            // CHECK clauses
    QSet<QString> options;          // what follows the column list
};

// A non-empty error means the other members cannot be relied on, so callers test it before they
// compare or merge.
struct SchemaShape {
    QMap<QString, TableShape> tables; // by lower-case name
    QMap<QString, QSet<QString>> views;
    QMap<QString, QSet<QString>> triggers;
    QMap<QString, QString> others; // entries of any other kind: name -> kind
    QMap<QString, QString> names;  // lower-case -> as spelt, for views and triggers
    QString error;                 // why the structure could not be read
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
// Spaces are dropped only beside these four characters. Operators are not among them, so "a=1" and
// "a = 1" remain different texts after normalising.
bool isPunctuation(QChar c) { return c == u'(' || c == u')' || c == u',' || c == u';'; }

// Tells whether a quoted name could stand without its quotes: ASCII letters, digits and
// underscores, not starting with a digit. An empty name is not simple, so its quotes stay.
bool isSimpleName(const QString& name)
{
    if (name.isEmpty() || name.front().isDigit())
        return false;
    for (QChar c : name) {
        if (c.unicode() > 127 || !isWordChar(c))
            return false;
    }
    return true;
}

QChar closingQuote(QChar open) { return open == u'[' ? QChar(u']') : open; }

// A statement's text without its layout: whitespace and comments become one space (none beside
// punctuation), words lower-case, a simple name's quotes dropped; string literals kept as written.
QString normalizedSql(const QString& sql)
{
    QString out;
    bool space = false;
    // A pending space is written only when the next piece arrives, because only then are both
    // neighbours known. Leading and trailing blanks therefore vanish, and a run of blanks and
    // comments yields at most one space.
    const auto put = [&](const QString& piece) {
        if (space && !out.isEmpty() && !isPunctuation(out.back()) && !isPunctuation(piece.front()))
            out += u' ';
        space = false;
        out += piece;
    };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            space = true;
        } else if (c == u'-' && sql.mid(i, 2) == u"--") {
            // Leaves i on the line break and the loop's own step moves past it. A comment that
            // runs to the end of the text ends the scan.
            i = sql.indexOf(u'\n', i);
            if (i < 0)
                break;
            space = true;
        } else if (c == u'/' && sql.mid(i, 2) == u"/*") {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            if (end < 0)
                break;
            i = end + 1;
            space = true;
        } else if (c == u'\'') {
            qsizetype end = i + 1;
            // A doubled quote inside a literal is stepped over as a pair, so 'it''s' is taken as
            // one piece. Without a closing quote, end reaches the size of the text and the rest is
            // kept.
            while (end < sql.size() && (sql[end] != u'\'' || (end + 1 < sql.size() && sql[end + 1] == u'\'')))
                end += sql[end] == u'\'' ? 2 : 1;
            put(sql.mid(i, end - i + 1));
            i = end;
        } else if (c == u'"' || c == u'`' || c == u'[') {
            const qsizetype end = sql.indexOf(closingQuote(c), i + 1);
            const QString name = sql.mid(i + 1, (end < 0 ? sql.size() : end) - i - 1).toLower();
            // Whichever quotes were used, a name that still needs some gets double quotes: [Meal
            // Desc] becomes "meal desc". This is why the scanners of normalised text look only for
            // single and double quotes.
            put(isSimpleName(name) ? name : u'"' + name + u'"');
            if (end < 0)
                break;
            i = end;
        } else {
            put(QString(c.toLower()));
        }
    }
    return out;
}

// Where the bracket opened at open closes in normalised text (string literals skipped); -1 when never.
qsizetype closingBracket(const QString& text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            i = text.indexOf(c, i + 1);
            if (i < 0)
                return -1;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// Finds where the column list begins. Quoted stretches are jumped over, so a bracket within a
// table's quoted name is not taken for it.
qsizetype firstOpenBracket(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\'' || text[i] == u'"') {
            i = text.indexOf(text[i], i + 1);
            if (i < 0)
                return -1;
        } else if (text[i] == u'(') {
            return i;
        }
    }
    return -1;
}

// The CHECK clauses of a normalised CREATE TABLE statement and what follows its column list.
void readStatement(const QString& sql, TableShape& table)
{
    const QString text = normalizedSql(sql);
    // SQLite stores the statement with its opening keywords tidied and TEMP removed, so the
    // program's temporary tables pass this test too, while "create virtual table" does not.
    table.plain = text.startsWith(u"create table ");
    const qsizetype open = firstOpenBracket(text);
    const qsizetype close = open < 0 ? -1 : closingBracket(text, open);
    // A statement without a complete column list is entered whole, so it matches only the same
    // statement. Otherwise this is the tail, such as "without rowid", or an empty string when
    // nothing follows, which is compared like any other.
    table.options.insert(close < 0 ? text : text.mid(close + 1).trimmed());
    for (qsizetype i = open + 1; open >= 0 && i < text.size(); ++i) {
        if (text[i] == u'\'' || text[i] == u'"') {
            i = text.indexOf(text[i], i + 1);
            // Normalising has removed any space before the bracket, so "CHECK (Amount > 0)" is
            // found as "check(amount > 0)". The character before must not belong to a word, or a
            // name ending in "check" would match; i is at least 1 here, so there is one to look
            // at.
            if (i < 0)
                break;
        } else if (text.mid(i, 6) == u"check(" && !isWordChar(text[i - 1])) {
            const qsizetype end = closingBracket(text, i + 5);
            table.rules.insert(text.mid(i, end < 0 ? -1 : end - i + 1));
            if (end < 0)
                break;
            // Continues after the clause, so its contents are not searched for further rules.
            i = end;
        }
    }
}

// Keeps SQL NULL apart from an empty string, which toString alone would turn into the same text.
QString text(const QVariant& value) { return value.isNull() ? QStringLiteral("<null>") : value.toString(); }

// Describes each column in one string of type, NOT NULL flag, default, place in the primary key
// and hidden flag: an INTEGER PRIMARY KEY gives "INTEGER|0|<null>|1|0". The column's position is
// not part of it, so order does not matter. table_xinfo is asked because table_info leaves out
// generated and hidden columns.
bool readColumns(platform::Database& db, const QString& schema, TableShape& table)
{
    const auto rows = db.query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, hidden "
                                              "FROM pragma_table_xinfo(?1, ?2)"),
                               {table.name, schema});
    if (!rows)
        return false;
    for (const QVariantList& row : rows->rows) {
        const QString declaration = QStringList{row[1].toString().simplified().toUpper(), text(row[2]),
                                                normalizedSql(text(row[3])), text(row[4]), text(row[5])}
                                        .join(u'|');
        const QString name = row[0].toString();
        table.columns[name.toLower()].insert(declaration);
        table.columnNames.insert(name.toLower(), name);
    }
    return true;
}

bool readRelations(platform::Database& db, const QString& schema, TableShape& table)
{
    const auto rows = db.query(QStringLiteral("SELECT id, \"table\", \"from\", \"to\", on_update, on_delete, \"match\" "
                                              "FROM pragma_foreign_key_list(?1, ?2) ORDER BY id, seq"),
                               {table.name, schema});
    if (!rows)
        return false;
    // A key over several columns comes as several rows with one id, gathered here into one
    // description. The id itself is left out of the text, so the order in which relations were
    // declared does not count.
    QMap<qlonglong, QStringList> relations;
    for (const QVariantList& row : rows->rows) {
        QStringList& relation = relations[row[0].toLongLong()];
        // The parent table and the actions are the same for each row of a key, so they are taken
        // once, from the first. The "to" column is NULL when the declaration names no parent
        // column, and is then written as "<null>".
        if (relation.isEmpty())
            relation << row[1].toString().toLower() << row[4].toString() << row[5].toString() << row[6].toString();
        relation << text(row[2]).toLower() + u'>' + text(row[3]).toLower();
    }
    for (const QStringList& relation : relations)
        table.relations.insert(relation.join(u'|'));
    return true;
}

// Keys each index by its description, with the name kept only for messages. The lines for key = 1
// are the indexed columns; the others are those SQLite appends to find the row.
bool readIndexes(platform::Database& db, const QString& schema, TableShape& table)
{
    const auto indexes = db.query(QStringLiteral("SELECT name, \"unique\", origin, partial FROM pragma_index_list(?1, ?2)"),
                                  {table.name, schema});
    if (!indexes)
        return false;
    for (const QVariantList& index : indexes->rows) {
        const QString name = index[0].toString();
        const auto columns = db.query(QStringLiteral("SELECT name, \"desc\", coll FROM pragma_index_xinfo(?1, ?2) "
                                                     "WHERE key = 1 ORDER BY seqno"),
                                      {name, schema});
        if (!columns)
            return false;
        QStringList description{index[2].toString(), text(index[1]), text(index[3])};
        // The engine names the indexes of a table's own constraints after their order.
        if (description.front() == u"c")
            description << name.toLower();
        for (const QVariantList& column : columns->rows)
            description << text(column[0]).toLower() + u' ' + text(column[1]) + u' ' + text(column[2]).toLower();
        table.indexes.insert(description.join(u'|'), name);
    }
    return true;
}

// Widens into so that it accepts whatever either shape holds: a column declared INTEGER in one and
// REAL in the other then allows both. A fresh TableShape is a valid start, its plain being true
// and its sets empty. The name is not carried over, so callers set it themselves.
void merge(TableShape& into, const TableShape& from)
{
    into.plain = into.plain && from.plain;
    for (auto it = from.columns.begin(); it != from.columns.end(); ++it)
        into.columns[it.key()].unite(it.value());
    into.columnNames.insert(from.columnNames);
    into.relations.unite(from.relations);
    into.indexes.insert(from.indexes);
    into.rules.unite(from.rules);
    into.options.unite(from.options);
}

// Must be called straight after the failure, on the same connection, while lastError still
// describes it.
SchemaShape unreadable(platform::Database& db)
{
    SchemaShape shape;
    shape.error = db.lastError().message;
    return shape;
}

// The structure of one schema of the connection ("main", or "temp" for the program's added tables).
SchemaShape readShape(platform::Database& db, const QString& schema)
{
    const QString catalogue = schema == u"temp" ? QStringLiteral("sqlite_temp_master") : QStringLiteral("sqlite_master");
    const auto entries = db.query(QStringLiteral("SELECT type, name, sql FROM %1").arg(catalogue));
    if (!entries)
        return unreadable(db);
    SchemaShape shape;
    for (const QVariantList& entry : entries->rows) {
        const QString type = entry[0].toString();
        const QString name = entry[1].toString();
        const QString key = name.toLower();
        // The engine's own tables (sequences, statistics) and the indexes, read with their tables.
        if (key.startsWith(u"sqlite_") || type == u"index")
            continue;
        if (type == u"table") {
            TableShape table;
            table.name = name;
            readStatement(entry[2].toString(), table);
            if (!readColumns(db, schema, table) || !readRelations(db, schema, table) || !readIndexes(db, schema, table))
                return unreadable(db);
            merge(shape.tables[key], table);
            shape.tables[key].name = name;
        } else if (type == u"view" || type == u"trigger") {
            (type == u"view" ? shape.views : shape.triggers)[key].insert(normalizedSql(entry[2].toString()));
            shape.names[key] = name;
        } else {
            shape.others.insert(name, type);
        }
    }
    return shape;
}

// A static inside a function is made at its first use, so a table can be registered however early
// the program does it.
QList<platform::TableDef>& ownTables()
{
    static QList<platform::TableDef> tables;
    return tables;
}

// The shipped empty data file's structure and the added tables (made in the temporary schema of a
// read-only connection, so nothing is written), read once for each set of added tables.
const SchemaShape& ownShape()
{
    static SchemaShape shape;
    static QString readFrom;
    const QString shipped = platform::Paths::shippedFile(QStringLiteral("tlg2x.dat"));
    const QString key = shipped + u'|' + QString::number(ownTables().size());
    if (readFrom == key)
        return shape;
    platform::Database own;
    if (!own.open(shipped, platform::OpenMode::ReadOnlyFile).ok())
        return shape = unreadable(own);
    shape = readShape(own, QStringLiteral("main"));
    for (const platform::TableDef& table : ownTables()) {
        QString sql = table.createSql();
        // Replaces the first twelve characters, so createSql must begin with exactly "CREATE
        // TABLE". In the temporary schema the table can be made even when the shipped file has one
        // of that name.
        sql.replace(0, int(qstrlen("CREATE TABLE")), QStringLiteral("CREATE TEMP TABLE"));
        if (!own.execute(sql))
            return shape = unreadable(own);
    }
    const SchemaShape added = readShape(own, QStringLiteral("temp"));
    if (!added.error.isEmpty())
        return shape = added;
    // A table found in both places accepts either form; one found only here starts from an empty
    // shape.
    for (auto it = added.tables.begin(); it != added.tables.end(); ++it) {
        merge(shape.tables[it.key()], it.value());
        shape.tables[it.key()].name = it.value().name;
    }
    readFrom = key;
    return shape;
}

// A name from the file as it may be shown: one line, not too long.
QString shown(const QString& name)
{
    QString line = name.left(60);
    for (QChar& c : line) {
        if (!c.isPrint())
            c = u'?';
    }
    return u'"' + line + (name.size() > 60 ? QStringLiteral("...\"") : QStringLiteral("\""));
}

// Everything is checked from the file's side, so what only the program has goes unreported. The
// checks stop at the first finding, and the kind comes first because the other parts are compared
// as those of ordinary tables.
QString tableFinding(const TableShape& file, const TableShape& own)
{
    const QString table = shown(file.name);
    if (!file.plain || !own.plain)
        return QStringLiteral("the table %1 is of another kind").arg(table);
    for (auto it = file.columns.begin(); it != file.columns.end(); ++it) {
        const QString column = shown(file.name + u'.' + file.columnNames.value(it.key()));
        if (!own.columns.contains(it.key()))
            return QStringLiteral("it holds a column, %1, of its own").arg(column);
        // Given a set, contains asks whether all its members are present, here and for the
        // relations, rules and options below.
        if (!own.columns[it.key()].contains(it.value()))
            return QStringLiteral("the column %1 is declared otherwise").arg(column);
    }
    // The key is the description, so an automatic index under another name still matches.
    for (auto it = file.indexes.begin(); it != file.indexes.end(); ++it) {
        if (!own.indexes.contains(it.key()))
            return QStringLiteral("it holds an index, %1, of its own").arg(shown(it.value()));
    }
    if (!own.relations.contains(file.relations))
        return QStringLiteral("the table %1 holds a relation of its own").arg(table);
    if (!own.rules.contains(file.rules))
        return QStringLiteral("the table %1 holds a rule (CHECK) of its own").arg(table);
    if (!own.options.contains(file.options))
        return QStringLiteral("the table %1 is declared with options of its own").arg(table);
    return {};
}

// Statements that run or read of their own: every one must be the program's, word for word.
QString statementFinding(const QMap<QString, QSet<QString>>& file, const QMap<QString, QSet<QString>>& own,
                         const SchemaShape& names, const QString& kind)
{
    for (auto it = file.begin(); it != file.end(); ++it) {
        if (!own.contains(it.key()) || !own[it.key()].contains(it.value()))
            return QStringLiteral("it holds a %1, %2, of its own").arg(kind, shown(names.names.value(it.key())));
    }
    return {};
}

// The order decides what the user is told when several things differ: unknown kinds of entry, then
// triggers, views and tables. In others the key is the name and the value the kind, hence firstKey
// for the name.
QString comparison(const SchemaShape& file, const SchemaShape& own)
{
    if (!file.others.isEmpty())
        return QStringLiteral("it holds a %1, %2, of its own").arg(shown(file.others.first()), shown(file.others.firstKey()));
    if (QString finding = statementFinding(file.triggers, own.triggers, file, QStringLiteral("trigger")); !finding.isEmpty())
        return finding;
    if (QString finding = statementFinding(file.views, own.views, file, QStringLiteral("view")); !finding.isEmpty())
        return finding;
    for (auto it = file.tables.begin(); it != file.tables.end(); ++it) {
        if (!own.tables.contains(it.key()))
            return QStringLiteral("it holds a table, %1, of its own").arg(shown(it.value().name));
        if (QString finding = tableFinding(it.value(), own.tables[it.key()]); !finding.isEmpty())
            return finding;
    }
    return {};
}

} // namespace

QString foreignStructureFinding(platform::Database& db, bool strict)
{
    const SchemaShape& own = ownShape();
    if (!own.error.isEmpty())
        return strict ? QStringLiteral("the program's own structure could not be read: %1").arg(own.error) : QString();
    // Only main is read, so temporary tables on this connection have no part in the result.
    const SchemaShape file = readShape(db, QStringLiteral("main"));
    if (!file.error.isEmpty())
        return QStringLiteral("its structure could not be read: %1").arg(file.error);
    return comparison(file, own);
}

QString brokenRelationFinding(platform::Database& db)
{
    // The check looks at the rows already stored, whether or not the connection enforces foreign
    // keys. Each row of the answer gives the child table, its rowid, the parent table and the
    // key's number, so 0 and 2 are the two tables.
    const auto broken = db.query(QStringLiteral("PRAGMA foreign_key_check"));
    if (!broken)
        return QStringLiteral("its relations could not be checked: %1").arg(db.lastError().message);
    if (broken->rows.isEmpty())
        return {};
    const QVariantList& row = broken->rows.first();
    return QStringLiteral("a row of %1 names a row of %2 that is not there").arg(shown(row[0].toString()), shown(row[2].toString()));
}

// A second table with a name already known is ignored and the first definition stands. A new one
// changes the size of the list, which makes ownShape read again at its next call.
void addOwnTable(const platform::TableDef& table)
{
    for (const platform::TableDef& known : ownTables()) {
        if (known.name == table.name)
            return;
    }
    ownTables().append(table);
}

} // namespace core
