#include "platform/SortRewrite.h"

#include "platform/SqlText.h"

#include <QRegularExpression>

namespace platform {

std::optional<QString> SortRewrite::rewrite(const QString& source, const QString& tablePrefix, const QString& column,
                                            bool ascending)
{
    if (!SqlText::isPlainIdentifier(column) || (!tablePrefix.isEmpty() && !SqlText::isPlainIdentifier(tablePrefix)))
        return std::nullopt;
    static const QRegularExpression orderBy(QStringLiteral("order\\s+by\\s"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = orderBy.match(source);
    if (!match.hasMatch())
        return std::nullopt;
    static const QRegularExpression parameter(QStringLiteral("[?:@$]"));
    if (source.mid(match.capturedEnd()).contains(parameter))
        return std::nullopt;
    QString key = SqlText::quoteIdentifier(column);
    if (!tablePrefix.isEmpty())
        key = SqlText::quoteIdentifier(tablePrefix) + u'.' + key;
    return source.left(match.capturedEnd()) + key + (ascending ? QStringLiteral(" ASC;") : QStringLiteral(" DESC;"));
}

} // namespace platform
