#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// What a reader of a PDF file sees, through poppler's pdfinfo and pdftotext: its page count (0
// when the file cannot be read) and the non-blank lines of its text, in reading order.
int pdfPages(const QString& path);
QStringList pdfLines(const QString& path);

} // namespace testsupport
