#include "platform/PrintCapture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace platform {
namespace {

PrintCapture*& activeCapture()
{
    static PrintCapture* capture = nullptr;
    return capture;
}

} // namespace

QStringList PrintedDocument::texts() const
{
    QStringList found;
    for (const PrintedItem& item : items) {
        if (item.kind == PrintedItem::Kind::Text)
            found << item.text;
    }
    return found;
}

PrintCapture::PrintCapture(const QString& folder, Mode mode)
    : m_folder(folder), m_mode(mode), m_previous(activeCapture())
{
    activeCapture() = this;
}

PrintCapture::~PrintCapture() { activeCapture() = m_previous; }

PrintCapture* PrintCapture::active() { return activeCapture(); }

QString PrintCapture::nextPdfPath()
{
    ++m_started;
    return QDir(m_folder).filePath(QStringLiteral("print-%1.pdf").arg(m_started));
}

int PrintCapture::pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Page objects are "/Type /Page"; the page tree is "/Type /Pages".
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    const QString content = QString::fromLatin1(file.readAll());
    int pages = 0;
    for (auto match = pageObject.globalMatch(content); match.hasNext(); match.next())
        ++pages;
    return pages;
}

} // namespace platform
