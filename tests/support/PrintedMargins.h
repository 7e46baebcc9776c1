#pragma once

#include "platform/PrintCapture.h"

#include <QStringList>

namespace testsupport {

// The texts of a captured document that reach past its right margin (twips from the sheet's right
// edge), each with its right edge; none when every line stays on the page.
inline QStringList textsPastTheRightMargin(const platform::PrintedDocument& document, double margin)
{
    QStringList past;
    const double edge = document.paper.width() - margin;
    for (const platform::PrintedItem& item : document.items) {
        if (item.kind == platform::PrintedItem::Kind::Text && item.rect.right() > edge + 1)
            past << QStringLiteral("%1 (to %2 of %3)").arg(item.text).arg(item.rect.right()).arg(edge);
    }
    return past;
}

// The texts of a captured document that reach outside its printable area, less a margin on each
// side (twips), each with its span; none when every line stays within.
inline QStringList textsOffThePage(const platform::PrintedDocument& document, double margin = 0)
{
    QStringList off;
    for (const platform::PrintedItem& item : document.items) {
        if (item.kind == platform::PrintedItem::Kind::Text && !item.text.isEmpty()
            && (item.rect.left() < margin - 1 || item.rect.right() > document.printable.width() - margin + 1))
            off << QStringLiteral("%1 (%2 to %3)").arg(item.text).arg(item.rect.left()).arg(item.rect.right());
    }
    return off;
}

// The document's texts run together, as a reader joins a word broken over lines.
inline QString runTogether(const platform::PrintedDocument& document) { return document.texts().join(QString()); }

} // namespace testsupport
