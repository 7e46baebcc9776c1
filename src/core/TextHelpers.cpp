#include "core/TextHelpers.h"

namespace core {
namespace {

bool isSeparator(QChar c) { return c == u'\\' || c == u'/'; }

// Leading and trailing blanks go; other white space stays, as in a typed path.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

struct PathParts {
    QString drive;
    QString folder;
    QString fileName;
};

PathParts splitPath(const QString& path)
{
    PathParts parts;
    QString rest = path;
    if (path.size() >= 2 && path[1] == u':') {
        parts.drive = path.left(2);
        rest = path.mid(2);
    }
    qsizetype i = rest.size() - 1;
    while (i >= 0 && !isSeparator(rest[i]))
        --i;
    parts.folder = rest.left(i + 1);
    parts.fileName = rest.mid(i + 1);
    return parts;
}

QString extensionOf(const QString& fileName)
{
    if (fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return {};
    const qsizetype dot = fileName.indexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot);
}

} // namespace

QString ReplaceText(const QString& text, const QString& find, const QString& replaceWith)
{
    if (find.isEmpty())
        return text;
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = result.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        result.replace(at, find.size(), replaceWith);
        from = at + replaceWith.size();
    }
    return result;
}

QString GetPathPart(const QString& path, int part)
{
    const PathParts parts = splitPath(trimBlanks(path));
    switch (part) {
    case 1: return parts.drive;
    case 2: return parts.folder;
    case 3: return extensionOf(parts.fileName);
    default: return {};
    }
}

QString StripTrailingBackslash(const QString& path)
{
    if (!path.isEmpty() && isSeparator(path.back()))
        return path.left(path.size() - 1);
    return path;
}

} // namespace core
