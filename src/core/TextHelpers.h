#pragma once

#include <QString>

namespace core {

// Replaces every occurrence of find, comparing exactly (case-sensitive), and goes on searching
// after the text just put in, so that replacing "'" by "''" doubles each apostrophe once and
// "&" by "&amp;" does not loop. An empty find changes nothing.
QString ReplaceText(const QString& text, const QString& find, const QString& replaceWith);

// One part of a path, after trimming blanks at both ends: 1 the drive ("C:" or empty), 2 the
// folder with its trailing separator and without the drive, 3 the extension from the file
// name's first "." on (".c.txt"; empty for "." and ".."). Any other part gives "". Both "/" and
// "\" separate folders.
QString GetPathPart(const QString& path, int part);

// The path without one trailing separator ("/" or "\"): "C:\" becomes "C:".
QString StripTrailingBackslash(const QString& path);

} // namespace core
