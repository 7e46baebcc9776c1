#include "platform/SqlText.h"

#include <QList>

namespace platform {
namespace {

void appendLiteral(QString& out, QChar c)
{
    if (c == u'\\' || c == u'%' || c == u'_')
        out += u'\\';
    out += c;
}

// The end of the quoted text, comment or bracketed name that starts at i; i itself when none does.
qsizetype skipQuoted(const QString& sql, qsizetype i)
{
    const QChar c = sql[i];
    if (c == u'-' && sql.mid(i, 2) == QLatin1String("--")) {
        const qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? sql.size() : end + 1;
    }
    if (c == u'/' && sql.mid(i, 2) == QLatin1String("/*")) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    QChar close;
    if (c == u'\'' || c == u'"' || c == u'`')
        close = c;
    else if (c == u'[')
        close = u']';
    else
        return i;
    // A doubled quote stands for itself and so reads as two quoted runs in a row.
    const qsizetype end = sql.indexOf(close, i + 1);
    return end < 0 ? sql.size() : end + 1;
}

// A word of the text outside parentheses, quotes and comments.
struct TopWord {
    qsizetype start;
    QString lower;
};

// The top-level words and whether a bound value stands after each one.
QList<TopWord> topLevelWords(const QString& sql, QList<qsizetype>& parameters)
{
    QList<TopWord> words;
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype after = skipQuoted(sql, i);
        if (after != i) {
            i = after;
            continue;
        }
        const QChar c = sql[i];
        if (c == u'(' || c == u')') {
            depth += c == u'(' ? 1 : -1;
            ++i;
        } else if (c == u'?' || c == u':' || c == u'@' || c == u'$') {
            parameters.append(i++);
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == u'_'))
                ++i;
            if (depth == 0)
                words.append({start, sql.mid(start, i - start).toLower()});
        } else {
            ++i;
        }
    }
    return words;
}

// Where the query's own closing ORDER BY starts, when leaving it out keeps the rows the same.
qsizetype droppableOrderBy(const QString& sql)
{
    QList<qsizetype> parameters;
    const QList<TopWord> words = topLevelWords(sql, parameters);
    for (qsizetype w = words.size() - 2; w >= 0; --w) {
        if (words[w].lower != QLatin1String("order") || words[w + 1].lower != QLatin1String("by"))
            continue;
        for (qsizetype k = w + 2; k < words.size(); ++k) {
            if (words[k].lower == QLatin1String("limit"))
                return -1;
        }
        for (qsizetype at : parameters) {
            if (at > words[w].start)
                return -1;
        }
        return words[w].start;
    }
    return -1;
}

} // namespace

QString SqlText::quoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

bool SqlText::isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || name[0].isDigit())
        return false;
    for (const QChar c : name) {
        if (!(c == u'_' || (c.unicode() < 128 && c.isLetterOrNumber())))
            return false;
    }
    return true;
}

QString SqlText::likeEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text)
        appendLiteral(out, c);
    return out;
}

QString SqlText::likeContains(const QString& text) { return u'%' + likeEscape(text) + u'%'; }

QString SqlText::likeFromAccessPattern(const QString& pattern)
{
    QString out;
    out.reserve(pattern.size() + 8);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // "[*]", "[?]", "[#]", "[[]": one character in brackets stands for itself
        if (c == u'[' && i + 2 < pattern.size() && pattern[i + 2] == u']') {
            appendLiteral(out, pattern[i + 1]);
            i += 2;
        } else if (c == u'*') {
            out += u'%';
        } else if (c == u'?') {
            out += u'_';
        } else {
            appendLiteral(out, c);
        }
    }
    return out;
}

QString SqlText::likeCondition(const QString& expression)
{
    return expression + QStringLiteral(" LIKE ?") + escapeClause();
}

QString SqlText::foldedLikeCondition(const QString& expression)
{
    return QStringLiteral("fold_case(") + expression + QStringLiteral(") LIKE fold_case(?)") + escapeClause();
}

QString SqlText::countQuery(const QString& query, const QString& condition)
{
    QString inner = query;
    const qsizetype orderBy = droppableOrderBy(inner);
    if (orderBy >= 0)
        inner.truncate(orderBy);
    while (!inner.isEmpty() && (inner.back().isSpace() || inner.back() == u';'))
        inner.chop(1);
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    return QStringLiteral("SELECT count(*) FROM (%1\n)%2").arg(inner, where);
}

} // namespace platform
