#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

#include "platform/PrintCapture.h"

class QPrinter;

namespace platform {

// The default printer, used as the program always used it: a current position, a font, text that
// moves the position to the next line, lines, boxes and pictures, then NewPage and EndDoc. Every
// measure is in twips (1440 to the inch) from the top left corner of the printable area. The first
// drawing begins a document; endDoc() hands it to the printer.
//
// A call that fails (a printer that will not start, a file that cannot be written) sets the error
// and makes the rest of the document do nothing, so a caller can run its steps and look once at
// the end.
//
// Where no printer is installed, the first drawing offers to save the document as a PDF file
// instead (the same pages, through Qt's PDF output), asking for the file's name. Declining drops
// the document quietly: the rest of it does nothing, and it is no failure.
class Printer {
public:
    enum class Orientation { Portrait = 1, Landscape = 2 }; // the original's values
    enum class LineEnd { NextLine, Stay };
    enum class BoxStyle { Outline, Filled };

    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The program's one printer; reset() gives a fresh one (tests).
    static Printer& standard();
    static void resetStandard();

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double twips) { m_x = twips; }
    void setCurrentY(double twips) { m_y = twips; }

    QString fontName() const { return m_font.family(); }
    double fontSize() const { return m_font.pointSizeF(); }
    bool fontBold() const { return m_font.bold(); }
    bool fontItalic() const { return m_font.italic(); }
    bool fontUnderline() const { return m_font.underline(); }
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);

    // Line width in pixels of the printer, as the original counted it.
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color);

    Orientation orientation() const;
    // Before the first drawing it shapes the document; later it takes effect on the next page.
    void setOrientation(Orientation orientation);
    // Every document is printed on the default printer's own default paper, or where there is no
    // printer (or the document goes to a PDF file) on the locale's: Letter in the territories
    // that use it, A4 elsewhere.
    static QPageSize localePaper(const QLocale& locale);
    // The printable area (the original's ScaleWidth and ScaleHeight).
    double pageWidth() const;
    double pageHeight() const;
    // The whole sheet of paper.
    double paperWidth() const;
    double paperHeight() const;
    int page() const { return m_page; }

    // Measures in the current font. Several lines: the widest, and their heights together.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;

    // Draws the text with its top left corner at the current position. Each CR LF ends a line:
    // the position goes to x 0 and one line down; so does the end of the text with NextLine,
    // while Stay leaves the position just after the text. A tab goes to the next stop, every
    // eight average character widths from where the text began.
    void print(const QString& text = {}, LineEnd end = LineEnd::NextLine);
    // A line in the fore colour, or in the given one; the position ends at the second point.
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, const QColor& color);
    void box(double x1, double y1, double x2, double y2, const QColor& color, BoxStyle style);
    // The picture (or its source rectangle, in its own pixels) scaled into the target rectangle.
    void paintPicture(const QImage& picture, const QRectF& target, const QRectF& source = {});

    void newPage();
    // Ends the document and hands it to the printer; false when something failed on the way.
    bool endDoc();
    // The user declined to save the current or the last document as a PDF file.
    bool declined() const { return m_declined; }
    // Drops the document: nothing of it is printed.
    void killDoc();
    bool documentOpen() const { return m_open; }

    // The failure of the current or the last document, until the next one begins.
    bool hasError() const { return !m_error.isEmpty(); }
    QString errorText() const { return m_error; }

private:
    bool ensureDocument();
    // Where the document goes: a capture's file, a PDF file the user names, or "" for the
    // printer; nullopt when there is no place for it (failed or declined).
    std::optional<QString> documentFile(PrintCapture* capture);
    static bool noPrinterInstalled(const PrintCapture* capture);
    static QString askPdfFileName();
    void syncDestination() const;
    void fail(const QString& text);
    void closeDocument(bool keep);
    // Draws one line of text and gives the x where it ends.
    double drawTextLine(const QString& text, double x, double y);
    void drawSegment(const QString& text, double x, double y);
    void usePen(const QColor& color);
    void record(PrintedItem item);
    PrintedItem textItem(const QString& text, const QRectF& area) const;
    double lineHeight() const;
    double toDevice(double twips) const;
    double toTwips(double devicePixels) const;
    QPointF toDevice(double x, double y) const;
    QRectF toDevice(const QRectF& twips) const;

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QFont m_font;
    QColor m_foreColor = Qt::black;
    int m_drawWidth = 1;
    double m_x = 0;
    double m_y = 0;
    int m_page = 1;
    bool m_open = false;
    bool m_failed = false; // this document failed: the rest of it does nothing
    bool m_declined = false; // this document's PDF file was declined: the rest of it does nothing
    QString m_error;
    PrintCapture* m_capture = nullptr; // the capture this document goes to
    PrintedDocument m_captured;
};

} // namespace platform
