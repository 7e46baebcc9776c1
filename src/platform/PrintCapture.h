#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace platform {

// One thing drawn on a captured page; positions and sizes in twips.
struct PrintedItem {
    enum class Kind { Text, Line, Box, FilledBox, Picture };
    Kind kind = Kind::Text;
    int page = 1;
    QRectF rect; // text: its position and size; line: from topLeft to bottomRight; picture: target
    QString text;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;
};

struct PrintedDocument {
    QString pdfPath;
    int pages = 0;
    bool landscape = false; // of its first page
    QSizeF paper;           // the first page's sheet, in twips, as it lies
    QSizeF printable;       // the first page's printable area, in twips: where positions run
    QList<PrintedItem> items;

    // The texts drawn, in order (one entry per drawn line).
    QStringList texts() const;
};

// Test seam: while one exists, every document of every Printer goes to a PDF file in the given
// folder (print-1.pdf, print-2.pdf, ...) and is recorded, instead of reaching a real printer.
// NoPrinter acts as a computer without any printer installed: the printer offers a PDF file
// instead, and a document saved so is recorded too. PrinterFails makes every document fail as
// a printer that will not start.
class PrintCapture {
public:
    enum class Mode { ToPdf, NoPrinter, PrinterFails };

    explicit PrintCapture(const QString& folder, Mode mode = Mode::ToPdf);
    ~PrintCapture();
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;

    static PrintCapture* active();

    Mode mode() const { return m_mode; }
    // The ended documents; a killed document is not among them.
    const QList<PrintedDocument>& documents() const { return m_documents; }

    // Used by Printer.
    QString nextPdfPath();
    void add(const PrintedDocument& document) { m_documents << document; }

    // Pages in a PDF file, counted from its page objects.
    static int pdfPageCount(const QString& path);

private:
    QString m_folder;
    Mode m_mode;
    int m_started = 0;
    QList<PrintedDocument> m_documents;
    PrintCapture* m_previous = nullptr;
};

} // namespace platform
