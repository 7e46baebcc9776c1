#include "platform/Statement.h"

#include "platform/Database.h"
#include "units/DateText.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

namespace platform {
namespace {

QString utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// The tail holds nothing to run: blanks, semicolons and comments only.
bool isBlankTail(QStringView tail)
{
    qsizetype i = 0;
    while (i < tail.size()) {
        const QChar c = tail[i];
        if (c.isSpace() || c == u';') {
            ++i;
        } else if (tail.mid(i).startsWith(u"--")) {
            const qsizetype end = tail.indexOf(u'\n', i);
            i = end < 0 ? tail.size() : end + 1;
        } else if (tail.mid(i).startsWith(u"/*")) {
            const qsizetype end = tail.indexOf(u"*/", i + 2);
            i = end < 0 ? tail.size() : end + 2;
        } else {
            return false;
        }
    }
    return true;
}

bool isAscii(const unsigned char* text, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        if (text[i] >= 0x80)
            return false;
    }
    return true;
}

// Text that value() would read as a date and write back as the same text: yyyy-mm-dd in digits.
bool isIsoDateForm(const unsigned char* text, int bytes)
{
    if (bytes != 10)
        return false;
    for (int i = 0; i < bytes; ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9'))
            return false;
    }
    return true;
}

QString dateTimeText(const QDateTime& moment)
{
    if (moment.time() == QTime(0, 0))
        return units::isoDate(moment.date());
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

Statement::Statement(Database& db, const QString& sql) : db_(&db), sql_(sql)
{
    if (!db.isOpen()) {
        setError(SQLITE_MISUSE, QStringLiteral("The database is not open"));
        return;
    }
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    db.preparing_ = &access_;
    const int rc = sqlite3_prepare_v3(db.handle_, text.constData(), int(text.size()), 0, &stmt_, &tail);
    db.preparing_ = nullptr;
    if (rc != SQLITE_OK) {
        setErrorFromConnection(rc);
        stmt_ = nullptr;
        return;
    }
    tail_ = tail ? QString::fromUtf8(tail, text.constData() + text.size() - tail) : QString();
    if (!stmt_) {
        empty_ = true;
        return;
    }
    db.statements_.insert(this);
    readColumns();
    access_.settle(isReadOnly());
}

Statement::~Statement() { release(); }

void Statement::release()
{
    if (!stmt_)
        return;
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    db_->statements_.remove(this);
}

bool Statement::hasMoreStatements() const { return !isBlankTail(tail_); }

bool Statement::isReadOnly() const { return stmt_ && sqlite3_stmt_readonly(stmt_) != 0; }

void Statement::readColumns()
{
    const int count = sqlite3_column_count(stmt_);
    columns_.reserve(count);
    for (int i = 0; i < count; ++i) {
        ColumnInfo c;
        c.name = utf8(sqlite3_column_name(stmt_, i));
        c.schema = utf8(sqlite3_column_database_name(stmt_, i));
        c.table = utf8(sqlite3_column_table_name(stmt_, i));
        c.origin = utf8(sqlite3_column_origin_name(stmt_, i));
        c.declaredType = utf8(sqlite3_column_decltype(stmt_, i));
        c.collation = QStringLiteral("BINARY");
        if (!c.table.isEmpty()) {
            const char* declared = nullptr;
            const char* collation = nullptr;
            int notNull = 0, primaryKey = 0, autoIncrement = 0;
            const QByteArray schema = c.schema.toUtf8(), table = c.table.toUtf8(), origin = c.origin.toUtf8();
            if (sqlite3_table_column_metadata(db_->handle_, schema.constData(), table.constData(), origin.constData(),
                                              &declared, &collation, &notNull, &primaryKey, &autoIncrement)
                == SQLITE_OK) {
                c.declaredType = utf8(declared);
                c.collation = utf8(collation);
                c.notNull = notNull != 0;
                c.primaryKey = primaryKey != 0;
            }
        }
        c.kind = ColumnInfo::kindOf(c.declaredType);
        columns_.append(c);
    }
}

bool Statement::bind(const SqlParams& params)
{
    if (!stmt_)
        return false;
    const QVariantList& positional = params.positional();
    const int count = sqlite3_bind_parameter_count(stmt_);
    qsizetype nextPositional = 0, positionalUsed = 0;
    for (int i = 1; i <= count; ++i) {
        const char* rawName = sqlite3_bind_parameter_name(stmt_, i);
        QVariant value;
        if (!rawName || rawName[0] == '?') {
            const qsizetype index = rawName ? qsizetype(QByteArray(rawName + 1).toLongLong() - 1) : nextPositional++;
            if (index < 0 || index >= positional.size()) {
                setError(SQLITE_RANGE, QStringLiteral("No value for parameter %1").arg(i));
                return false;
            }
            positionalUsed = qMax(positionalUsed, index + 1);
            value = positional[index];
        } else {
            const auto named = params.named(QString::fromUtf8(rawName));
            if (!named) {
                setError(SQLITE_RANGE, QStringLiteral("No value for parameter %1").arg(QString::fromUtf8(rawName)));
                return false;
            }
            value = *named;
        }
        if (!bindValue(i, value))
            return false;
    }
    if (positionalUsed != positional.size()) {
        setError(SQLITE_RANGE, QStringLiteral("%1 values given for %2 parameters").arg(positional.size()).arg(positionalUsed));
        return false;
    }
    return true;
}

bool Statement::bindValue(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt_, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
        case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double: case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(stmt_, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            QString text;
            if (value.typeId() == QMetaType::QDate) {
                if (!value.toDate().isValid())
                    return sqlite3_bind_null(stmt_, index) == SQLITE_OK;
                text = units::isoDate(value.toDate());
            } else if (value.typeId() == QMetaType::QDateTime) {
                if (!value.toDateTime().isValid())
                    return sqlite3_bind_null(stmt_, index) == SQLITE_OK;
                text = dateTimeText(value.toDateTime());
            } else if (value.typeId() == QMetaType::QString || value.canConvert<QString>()) {
                text = value.toString();
            } else {
                setError(SQLITE_MISMATCH, QStringLiteral("A value of type %1 cannot be stored").arg(value.typeName()));
                return false;
            }
            const QByteArray bytes = text.toUtf8();
            rc = sqlite3_bind_text64(stmt_, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        }
    }
    if (rc != SQLITE_OK) {
        setErrorFromConnection(rc);
        return false;
    }
    return true;
}

// Whether the column's current value, read by value() and bound again, comes back as it is: not a
// flag (value() makes it a bool), a blob, or text that the way through QString or QDate could change.
bool Statement::bindsUnchanged(int column) const
{
    const ColumnInfo::Kind kind = columns_[column].kind;
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
    case SQLITE_FLOAT:
        return true;
    case SQLITE_INTEGER:
        return kind != ColumnInfo::Kind::Boolean;
    case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        const int bytes = sqlite3_column_bytes(stmt_, column);
        if (!isAscii(text, bytes))
            return false;
        return kind != ColumnInfo::Kind::Date || bytes != 10 || isIsoDateForm(text, bytes);
    }
    default:
        return false;
    }
}

bool Statement::readsBackAlike(sqlite3_value* value, ColumnInfo::Kind kind)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
    case SQLITE_FLOAT:
        return true;
    case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_value_int64(value);
        return kind != ColumnInfo::Kind::Boolean || number == 0 || number == 1;
    }
    case SQLITE_TEXT: {
        const auto* text = sqlite3_value_text(value);
        const int bytes = sqlite3_value_bytes(value);
        if (isAscii(text, bytes))
            return kind != ColumnInfo::Kind::Date || bytes != 10 || isIsoDateForm(text, bytes);
        // Through a QString, text that is no valid UTF-8 comes back changed.
        const QByteArray raw = QByteArray::fromRawData(reinterpret_cast<const char*>(text), bytes);
        const QString read = QString::fromUtf8(raw);
        return (kind != ColumnInfo::Kind::Date || read.size() != 10) && read.toUtf8() == raw;
    }
    default:
        return false;
    }
}

bool Statement::bindColumn(int index, const Statement& source, int column)
{
    if (!stmt_)
        return false;
    if (!source.stmt_ || column < 0 || column >= source.columns_.size() || !source.bindsUnchanged(column))
        return bindValue(index, source.value(column));
    const int rc = sqlite3_bind_value(stmt_, index, sqlite3_column_value(source.stmt_, column));
    if (rc != SQLITE_OK) {
        setErrorFromConnection(rc);
        return false;
    }
    return true;
}

Statement::Step Statement::step()
{
    if (!stmt_) {
        if (!error_.isError())
            setError(SQLITE_MISUSE, QStringLiteral("The statement is closed"));
        return Step::Error;
    }
    if (access_.changes() && !sqlite3_stmt_busy(stmt_))
        Q_EMIT db_->aboutToChange(access_);
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE)
        return Step::Done;
    setErrorFromConnection(rc);
    return Step::Error;
}

bool Statement::reset()
{
    if (!stmt_)
        return false;
    sqlite3_reset(stmt_);
    error_ = {};
    return true;
}

int Statement::parameterIndex(const QString& name) const
{
    return stmt_ ? sqlite3_bind_parameter_index(stmt_, name.toUtf8().constData()) : 0;
}

QVariant Statement::value(int column) const
{
    if (!stmt_ || column < 0 || column >= columns_.size())
        return {};
    const ColumnInfo::Kind kind = columns_[column].kind;
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: {
        const qlonglong number = sqlite3_column_int64(stmt_, column);
        if (kind == ColumnInfo::Kind::Boolean)
            return number != 0;
        return number;
    }
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        const QString s = QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
        if (kind == ColumnInfo::Kind::Date && s.size() == 10) {
            const QDate date = units::fromIsoDate(s);
            if (date.isValid())
                return date;
        }
        return s;
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return QByteArray(bytes, sqlite3_column_bytes(stmt_, column));
    }
    default:
        return {};
    }
}

QVariantList Statement::row() const
{
    QVariantList values;
    values.reserve(columns_.size());
    for (int i = 0; i < columns_.size(); ++i)
        values.append(value(i));
    return values;
}

void Statement::setError(int extendedCode, const QString& message)
{
    error_.code = extendedCode & 0xff;
    error_.extendedCode = extendedCode;
    error_.message = message;
    error_.sql = sql_;
}

void Statement::setErrorFromConnection(int rc)
{
    const int extended = db_->handle_ ? sqlite3_extended_errcode(db_->handle_) : rc;
    const QString message = db_->handle_ ? QString::fromUtf8(sqlite3_errmsg(db_->handle_)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The connection's code may belong to an older call when this one failed before running
    setError((extended & 0xff) == (rc & 0xff) ? extended : rc, message);
}

} // namespace platform
