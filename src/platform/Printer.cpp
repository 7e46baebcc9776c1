#include "platform/Printer.h"

#include "platform/FileModes.h"
#include "platform/Modal.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cmath>

namespace platform {
namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double TwipsPerPoint = 20.0;
constexpr double TabStopChars = 8.0;

Printer*& standardInstance()
{
    static Printer* printer = nullptr;
    return printer;
}

// CR LF ends a line; a lone CR or LF is taken the same way rather than drawn as a box.
QStringList splitLines(const QString& text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.split(QLatin1Char('\n'));
}

} // namespace

Printer::Printer() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_font = QFont(QApplication::font().family());
    m_font.setPointSizeF(10);
}

Printer::~Printer()
{
    // As the original did at the end of the program: what was drawn is printed.
    if (m_open)
        endDoc();
}

Printer& Printer::standard()
{
    // Never destroyed: it would outlive the application object.
    Printer*& printer = standardInstance();
    if (!printer)
        printer = new Printer;
    return *printer;
}

void Printer::resetStandard()
{
    delete standardInstance();
    standardInstance() = nullptr;
}

void Printer::setFontName(const QString& name) { m_font.setFamily(name); }
void Printer::setFontSize(double points) { m_font.setPointSizeF(points); }
void Printer::setFontBold(bool on) { m_font.setBold(on); }
void Printer::setFontItalic(bool on) { m_font.setItalic(on); }
void Printer::setFontUnderline(bool on) { m_font.setUnderline(on); }
void Printer::setDrawWidth(int pixels) { m_drawWidth = qMax(1, pixels); }
void Printer::setForeColor(const QColor& color) { m_foreColor = color; }

Printer::Orientation Printer::orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                           : Orientation::Portrait;
}

void Printer::setOrientation(Orientation orientation)
{
    m_printer->setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
}

QPageSize Printer::localePaper(const QLocale& locale)
{
    static const QList<QLocale::Territory> letter{
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,     QLocale::Belize,    QLocale::Chile,
        QLocale::Colombia,     QLocale::CostaRica,  QLocale::ElSalvador, QLocale::Guatemala, QLocale::Nicaragua,
        QLocale::Panama,       QLocale::Philippines, QLocale::PuertoRico, QLocale::Venezuela};
    return QPageSize(letter.contains(locale.territory()) ? QPageSize::Letter : QPageSize::A4);
}

double Printer::pageWidth() const
{
    syncDestination();
    return m_printer->pageLayout().paintRect(QPageLayout::Point).width() * TwipsPerPoint;
}

double Printer::pageHeight() const
{
    syncDestination();
    return m_printer->pageLayout().paintRect(QPageLayout::Point).height() * TwipsPerPoint;
}

double Printer::paperWidth() const
{
    syncDestination();
    return m_printer->pageLayout().fullRect(QPageLayout::Point).width() * TwipsPerPoint;
}

double Printer::paperHeight() const
{
    syncDestination();
    return m_printer->pageLayout().fullRect(QPageLayout::Point).height() * TwipsPerPoint;
}

double Printer::textWidth(const QString& text) const
{
    syncDestination();
    const QFontMetricsF metrics(m_font, m_printer.get());
    double widest = 0;
    for (const QString& line : splitLines(text))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return toTwips(widest);
}

double Printer::textHeight(const QString& text) const { return splitLines(text).size() * lineHeight(); }

double Printer::lineHeight() const
{
    syncDestination();
    return toTwips(QFontMetricsF(m_font, m_printer.get()).lineSpacing());
}

void Printer::print(const QString& text, LineEnd end)
{
    if (!ensureDocument())
        return;
    const QStringList lines = splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double endX = drawTextLine(lines.at(i), m_x, m_y);
        if (i + 1 < lines.size() || end == LineEnd::NextLine) {
            m_x = 0;
            m_y += lineHeight();
        } else {
            m_x = endX;
        }
    }
}

double Printer::drawTextLine(const QString& text, double x, double y)
{
    const double tabStop = TabStopChars * toTwips(QFontMetricsF(m_font, m_printer.get()).averageCharWidth());
    const QStringList pieces = text.split(QLatin1Char('\t'));
    double pieceX = x;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            pieceX = x + (std::floor((pieceX - x) / tabStop) + 1) * tabStop;
        drawSegment(pieces.at(i), pieceX, y);
        pieceX += textWidth(pieces.at(i));
    }
    record(textItem(text, QRectF(x, y, pieceX - x, lineHeight())));
    return pieceX;
}

void Printer::drawSegment(const QString& text, double x, double y)
{
    if (text.isEmpty())
        return;
    m_painter.setFont(m_font);
    m_painter.setPen(m_foreColor);
    const double ascent = QFontMetricsF(m_font, m_printer.get()).ascent();
    m_painter.drawText(toDevice(x, y) + QPointF(0, ascent), text);
}

PrintedItem Printer::textItem(const QString& text, const QRectF& area) const
{
    PrintedItem item;
    item.kind = PrintedItem::Kind::Text;
    item.rect = area;
    item.text = text;
    item.fontName = m_font.family();
    item.fontSize = m_font.pointSizeF();
    item.bold = m_font.bold();
    item.italic = m_font.italic();
    item.underline = m_font.underline();
    item.color = m_foreColor;
    return item;
}

void Printer::line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, m_foreColor); }

void Printer::line(double x1, double y1, double x2, double y2, const QColor& color)
{
    if (!ensureDocument())
        return;
    usePen(color);
    m_painter.drawLine(toDevice(x1, y1), toDevice(x2, y2));
    PrintedItem item;
    item.kind = PrintedItem::Kind::Line;
    item.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    item.color = color;
    record(item);
    m_x = x2;
    m_y = y2;
}

void Printer::box(double x1, double y1, double x2, double y2, const QColor& color, BoxStyle style)
{
    if (!ensureDocument())
        return;
    const QRectF area = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (style == BoxStyle::Filled) {
        m_painter.fillRect(toDevice(area), color);
    } else {
        usePen(color);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(toDevice(area));
    }
    PrintedItem item;
    item.kind = style == BoxStyle::Filled ? PrintedItem::Kind::FilledBox : PrintedItem::Kind::Box;
    item.rect = area;
    item.color = color;
    record(item);
    m_x = x2;
    m_y = y2;
}

void Printer::paintPicture(const QImage& picture, const QRectF& target, const QRectF& source)
{
    if (!ensureDocument())
        return;
    m_painter.drawImage(toDevice(target), picture, source.isNull() ? QRectF(picture.rect()) : source);
    PrintedItem item;
    item.kind = PrintedItem::Kind::Picture;
    item.rect = target;
    record(item);
}

void Printer::newPage()
{
    if (!ensureDocument())
        return;
    if (!m_printer->newPage()) {
        fail(QStringLiteral("The printer could not begin a new page."));
        return;
    }
    ++m_page;
    m_x = 0;
    m_y = 0;
}

bool Printer::endDoc()
{
    if (m_open)
        closeDocument(true);
    const bool ok = !m_failed || m_declined;
    m_failed = false;
    m_x = 0;
    m_y = 0;
    return ok;
}

void Printer::killDoc()
{
    if (m_open)
        closeDocument(false);
    m_failed = false;
    m_x = 0;
    m_y = 0;
}

bool Printer::ensureDocument()
{
    if (m_open)
        return true;
    if (m_failed)
        return false;
    m_error.clear();
    m_declined = false;
    syncDestination();
    PrintCapture* capture = PrintCapture::active();
    const std::optional<QString> file = documentFile(capture);
    if (!file)
        return false;
    m_printer->setOutputFileName(*file);
    const UserFileMode userMode(*file);
    if (!m_painter.begin(m_printer.get())) {
        fail(file->isEmpty() ? QStringLiteral("The printer could not be started.")
                             : QStringLiteral("The file %1 could not be written.").arg(*file));
        return false;
    }
    m_open = true;
    m_page = 1;
    m_capture = capture;
    m_captured = PrintedDocument{m_printer->outputFileName(), 1, orientation() == Orientation::Landscape,
                                 QSizeF(paperWidth(), paperHeight()), QSizeF(pageWidth(), pageHeight()), {}};
    return true;
}

std::optional<QString> Printer::documentFile(PrintCapture* capture)
{
    if (capture && capture->mode() == PrintCapture::Mode::PrinterFails) {
        fail(QStringLiteral("The printer could not be started."));
        return std::nullopt;
    }
    if (capture && capture->mode() == PrintCapture::Mode::ToPdf)
        return capture->nextPdfPath();
    if (!noPrinterInstalled(capture))
        return QString();
    const QString file = askPdfFileName();
    if (file.isEmpty()) {
        m_declined = true;
        m_failed = true;
        return std::nullopt;
    }
    return file;
}

bool Printer::noPrinterInstalled(const PrintCapture* capture)
{
    if (capture)
        return capture->mode() == PrintCapture::Mode::NoPrinter;
    return QPrinterInfo::defaultPrinter().isNull();
}

QString Printer::askPdfFileName()
{
    FileRequest request;
    request.title = QStringLiteral("No Printer Installed - Save as PDF");
    request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.fileName = QStringLiteral("Printout.pdf");
    request.filter = QStringLiteral("PDF Files (*.pdf)");
    request.confirmOverwrite = true;
    QString file = Modal::saveFileName(request);
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    return file;
}

// Between documents the printer follows the capture of the moment, or the system's default printer.
void Printer::syncDestination() const
{
    if (m_open)
        return;
    PrintCapture* capture = PrintCapture::active();
    const bool toPdf = capture ? capture->mode() != PrintCapture::Mode::PrinterFails : noPrinterInstalled(nullptr);
    const QPrinterInfo system = toPdf ? QPrinterInfo() : QPrinterInfo::defaultPrinter();
    if (toPdf) {
        // Without a printer the pages are measured as the PDF file offered instead will hold them.
        if (m_printer->outputFormat() != QPrinter::PdfFormat)
            m_printer->setOutputFormat(QPrinter::PdfFormat);
    } else if (!system.isNull()) {
        if (m_printer->outputFormat() != QPrinter::NativeFormat)
            m_printer->setOutputFormat(QPrinter::NativeFormat);
        if (m_printer->printerName() != system.printerName())
            m_printer->setPrinterName(system.printerName());
    }
    const QPageSize printers = system.isNull() ? QPageSize() : system.defaultPageSize();
    const QPageSize paper = printers.isValid() ? printers : localePaper(QLocale());
    if (!m_printer->pageLayout().pageSize().isEquivalentTo(paper))
        m_printer->setPageSize(paper);
}

void Printer::fail(const QString& text)
{
    if (m_error.isEmpty())
        m_error = text;
    m_failed = true;
}

void Printer::closeDocument(bool keep)
{
    if (!keep)
        m_printer->abort();
    const bool ended = m_painter.end();
    if (keep && !ended)
        fail(QStringLiteral("The document could not be sent to the printer."));
    // A capture that has gone since the document began no longer wants it.
    if (m_capture && m_capture == PrintCapture::active()) {
        if (keep) {
            m_captured.pages = m_page;
            m_capture->add(m_captured);
        } else {
            QFile::remove(m_captured.pdfPath);
        }
    }
    m_capture = nullptr;
    m_open = false;
    m_page = 1;
}

void Printer::usePen(const QColor& color)
{
    m_painter.setPen(QPen(color, m_drawWidth));
}

void Printer::record(PrintedItem item)
{
    if (!m_capture)
        return;
    item.page = m_page;
    m_captured.items << item;
}

double Printer::toDevice(double twips) const { return twips * m_printer->resolution() / TwipsPerInch; }

double Printer::toTwips(double devicePixels) const { return devicePixels * TwipsPerInch / m_printer->resolution(); }

QPointF Printer::toDevice(double x, double y) const { return {toDevice(x), toDevice(y)}; }

QRectF Printer::toDevice(const QRectF& twips) const
{
    return {toDevice(twips.x()), toDevice(twips.y()), toDevice(twips.width()), toDevice(twips.height())};
}

} // namespace platform
