#include "platform/SqlText.h"

namespace platform {
namespace {

void appendLiteral(QString& out, QChar c)
{
    if (c == u'\\' || c == u'%' || c == u'_')
        out += u'\\';
    out += c;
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

} // namespace platform
