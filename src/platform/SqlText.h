#pragma once

#include <QString>

namespace platform {

// Pieces of SQL text that code puts together. Values never go into the text: they are bound
// parameters (SqlParams). These helpers cover identifiers chosen by code and LIKE patterns.
class SqlText {
public:
    // The escape clause that goes with every pattern made by likeEscape/likeContains.
    static QString escapeClause() { return QStringLiteral(" ESCAPE '\\'"); }

    // An identifier chosen by code, in double quotes ("Calories", "my ""odd"" name").
    static QString quoteIdentifier(const QString& name);
    // Whether a name is a plain identifier (letters, digits, underscores; not starting with a digit).
    static bool isPlainIdentifier(const QString& name);

    // User text made literal inside a LIKE pattern: \ % _ become \\ \% \_.
    static QString likeEscape(const QString& text);
    // The pattern that finds the text anywhere: "%" + escaped text + "%".
    static QString likeContains(const QString& text);
    // A pattern written in the original's dialect (* any run, ? one character, [x] the character
    // x itself) turned into LIKE's, with literal %, _ and \ escaped. Use it with escapeClause().
    // A bracket list of more than one character, and #, are taken literally.
    static QString likeFromAccessPattern(const QString& pattern);
    // "<expression> LIKE ? ESCAPE '\'", ready for one bound pattern.
    static QString likeCondition(const QString& expression);
    // The same with both sides folded by Unicode (fold_case): every search of the user's text is
    // one, so "éclair" finds "Éclair" and "crème" finds "CRÈME FRAÎCHE".
    static QString foldedLikeCondition(const QString& expression);

    // "SELECT count(*) FROM (<query>)", the query's closing ORDER BY left out when that cannot
    // change the count (no LIMIT and no bound value after it), so SQLite need not sort to count.
    // A condition over the query's columns counts only the rows that meet it.
    static QString countQuery(const QString& query, const QString& condition = {});
};

} // namespace platform
