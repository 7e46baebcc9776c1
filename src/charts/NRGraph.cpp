#include "charts/NRGraph.h"

#include "charts/ChartError.h"
#include "charts/ChartPainter.h"
#include "charts/PainterSurface.h"
#include "charts/PrinterSurface.h"
#include "core/InputRules.h"
#include "core/Logs.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "units/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace charts {
namespace {

constexpr units::OleColor DefaultBackColor = units::systemColorValue(units::SystemColor::ButtonFace);
constexpr units::OleColor DefaultForeColor = units::systemColorValue(units::SystemColor::ButtonText);

qint16 shiftState(Qt::KeyboardModifiers modifiers)
{
    qint16 shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

qint16 buttonCode(Qt::MouseButtons buttons)
{
    qint16 code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

template <typename T>
T bagValue(const QVariantMap& bag, const char* name, const T& fallback)
{
    const QVariant value = bag.value(QLatin1String(name));
    return value.isValid() && value.canConvert<T>() ? value.value<T>() : fallback;
}

template <typename T>
void putIfChanged(QVariantMap& bag, const char* name, const T& value, const T& fallback)
{
    if (!(value == fallback))
        bag.insert(QLatin1String(name), QVariant::fromValue(value));
}

} // namespace

NRGraph::NRGraph(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The windows do nothing with a chart's keys: it is no Tab stop, and a click leaves the focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true); // the surface reports every movement, with or without a button
    InitProperties();
}

QSize NRGraph::sizeHint() const { return units::twipsToPx(7530, 3150); }

template <typename T>
void NRGraph::store(T& member, const T& value, const char* name)
{
    member = value;
    Q_EMIT PropertyChanged(QLatin1String(name));
}

QFont NRGraph::hostFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

// ---- Surface properties ----

void NRGraph::setBackColor(units::OleColor color)
{
    store(m_surface.BackColor, color, "BackColor");
    paintBackground();
}

void NRGraph::setForeColor(units::OleColor color) { store(m_surface.ForeColor, color, "ForeColor"); }

QString NRGraph::Picture() const
{
    return m_surface.Picture.isNull() ? QStringLiteral("0") : QString::number(m_surface.Picture.cacheKey());
}

void NRGraph::setPicture(const QString& fileName)
{
    QImage picture;
    if (!fileName.isEmpty() && !picture.load(fileName))
        return;
    store(m_surface.Picture, picture, "Picture");
    paintBackground();
}

void NRGraph::setAppearance(quint8 look) { store(m_appearance, look, "Appearance"); }

// ---- Chart properties ----

void NRGraph::setHighScale(double value) { store(m_model.HighScale, value, "HighScale"); }
void NRGraph::setLowScale(double value) { store(m_model.LowScale, value, "LowScale"); }
void NRGraph::setStagger(bool on) { store(m_model.Stagger, on, "Stagger"); }
void NRGraph::setDataLabels(bool on) { store(m_model.DataLabels, on, "DataLabels"); }
void NRGraph::setGridLines(bool on) { store(m_model.GridLines, on, "GridLines"); }
void NRGraph::setDrawWidth(quint8 pixels) { store(m_model.DrawWidth, pixels, "DrawWidth"); }
void NRGraph::setChartType(qint32 type) { store(m_model.ChartType, type, "ChartType"); }
void NRGraph::setDisplayLegend(bool on) { store(m_model.DisplayLegend, on, "DisplayLegend"); }
void NRGraph::setPlotPoints(bool on) { store(m_model.PlotPoints, on, "PlotPoints"); }
void NRGraph::setTitle(const QString& title) { store(m_model.Title, title, "Title"); }
void NRGraph::setChartNumber(const QString& number) { store(m_model.ChartNumber, number, "ChartNumber"); }
void NRGraph::setVerticalTickInterval(double step) { store(m_model.VerticalTickInterval, step, "VerticalTickInterval"); }
void NRGraph::setHorizontalTickFrequency(double step)
{
    store(m_model.HorizontalTickFrequency, step, "HorizontalTickFrequency");
}
void NRGraph::setTitleFont(const QFont& font) { store(m_model.TitleFont, font, "TitleFont"); }

// ---- Operations ----

void NRGraph::SetSeriesOptions(qint16 Series, std::optional<units::OleColor> LineColor,
                               std::optional<units::OleColor> PointColor, const std::optional<QString>& Legend)
{
    for (const QString& error : setSeriesOptions(m_model, Series, LineColor, PointColor, Legend))
        core::LogError(GraphModule, QStringLiteral("SetSeriesOptions"), error);
}

void NRGraph::RegisterData(const ChartTable& Data)
{
    const QString error = registerTable(m_model, Data);
    if (!error.isEmpty())
        core::LogError(GraphModule, QStringLiteral("RegisterData"), error);
    Q_EMIT DataChanged();
}

void NRGraph::Refresh()
{
    if (m_image.size() != size())
        m_image = blankImage(size());
    m_surface.Font = font();
    {
        QPainter painter(&m_image);
        PainterSurface surface(painter, m_surface);
        RefreshChart(surface, m_model);
    }
    update();
}

void NRGraph::DoPrint(const QString& Title)
{
    platform::Printer& printer = platform::Printer::standard();
    printer.setOrientation(platform::Printer::Orientation::Landscape);
    printer.setFontSize(12);
    try {
        PrinterSurface surface(printer);
        PrintChart(surface, m_model, Title);
    } catch (const ChartError& error) {
        core::LogError(GraphModule, QStringLiteral("PrintChart"), error.description());
        platform::Modal::messageBox(QStringLiteral("An error occurred while printing the graph to your default printer."),
                                    platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Print Chart Error"));
    }
    // What was drawn is printed, even after a failure.
    printer.setDrawWidth(1);
    printer.endDoc();
}

// ---- Saved settings ----

void NRGraph::InitProperties() { ReadProperties({}); }

void NRGraph::ReadProperties(const QVariantMap& bag)
{
    const QFont host = hostFont();
    m_surface.BackColor = bagValue<units::OleColor>(bag, "BackColor", DefaultBackColor);
    m_surface.ForeColor = bagValue<units::OleColor>(bag, "ForeColor", DefaultForeColor);
    setEnabled(bagValue(bag, "Enabled", true));
    setFont(bagValue(bag, "Font", host));
    m_appearance = bagValue<quint8>(bag, "Appearance", 0);
    m_surface.Picture = bagValue(bag, "Picture", QImage());
    ChartModel fresh;
    fresh.ChartType = bagValue<qint32>(bag, "ChartType", ChartBars);
    fresh.DisplayLegend = bagValue(bag, "DisplayLegend", false);
    fresh.PlotPoints = bagValue(bag, "PlotPoints", false);
    fresh.Title = bagValue(bag, "Title", QString());
    fresh.VerticalTickInterval = bagValue(bag, "VerticalTickInterval", 1.0);
    fresh.HorizontalTickFrequency = bagValue(bag, "HorizontalTickFrequency", 1.0);
    fresh.DrawWidth = bagValue<quint8>(bag, "DrawWidth", 1);
    fresh.GridLines = bagValue(bag, "GridLines", true);
    fresh.DataLabels = bagValue(bag, "DataLabels", true);
    fresh.Stagger = bagValue(bag, "Stagger", false);
    fresh.ChartNumber = bagValue(bag, "ChartNumber", QStringLiteral("1"));
    fresh.TitleFont = bagValue(bag, "TitleFont", host);
    m_model = fresh;
    paintBackground();
    Q_EMIT DataChanged();
}

QVariantMap NRGraph::WriteProperties() const
{
    const QFont host = hostFont();
    const ChartModel fresh;
    QVariantMap bag;
    putIfChanged(bag, "BackColor", m_surface.BackColor, DefaultBackColor);
    putIfChanged(bag, "ForeColor", m_surface.ForeColor, DefaultForeColor);
    putIfChanged(bag, "Enabled", isEnabled(), true);
    putIfChanged(bag, "Font", font(), host);
    putIfChanged(bag, "Appearance", m_appearance, quint8(0));
    putIfChanged(bag, "Picture", m_surface.Picture, QImage());
    putIfChanged(bag, "ChartType", m_model.ChartType, fresh.ChartType);
    putIfChanged(bag, "DisplayLegend", m_model.DisplayLegend, fresh.DisplayLegend);
    putIfChanged(bag, "PlotPoints", m_model.PlotPoints, fresh.PlotPoints);
    putIfChanged(bag, "Title", m_model.Title, fresh.Title);
    putIfChanged(bag, "VerticalTickInterval", m_model.VerticalTickInterval, fresh.VerticalTickInterval);
    putIfChanged(bag, "HorizontalTickFrequency", m_model.HorizontalTickFrequency, fresh.HorizontalTickFrequency);
    putIfChanged(bag, "DrawWidth", m_model.DrawWidth, fresh.DrawWidth);
    putIfChanged(bag, "GridLines", m_model.GridLines, fresh.GridLines);
    putIfChanged(bag, "DataLabels", m_model.DataLabels, fresh.DataLabels);
    putIfChanged(bag, "Stagger", m_model.Stagger, fresh.Stagger);
    putIfChanged(bag, "ChartNumber", m_model.ChartNumber, fresh.ChartNumber);
    putIfChanged(bag, "TitleFont", m_model.TitleFont, host);
    return bag;
}

// ---- The surface ----

QImage NRGraph::blankImage(const QSize& size) const
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter96);
    image.setDotsPerMeterY(DotsPerMeter96);
    fillBackground(image);
    return image;
}

void NRGraph::fillBackground(QImage& image) const
{
    image.fill(units::toQColor(m_surface.BackColor));
    if (!m_surface.Picture.isNull()) {
        QPainter painter(&image);
        painter.drawImage(QPoint(0, 0), m_surface.Picture);
    }
}

void NRGraph::paintBackground()
{
    // Every set-up sets the colour and the picture before drawing: the surface is cleared where it
    // lies, as a new image the size of a magnified chart costs more than its drawing.
    if (m_image.size() == size().expandedTo(QSize(1, 1)))
        fillBackground(m_image);
    else
        m_image = blankImage(size());
    update();
}

void NRGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

void NRGraph::resizeEvent(QResizeEvent*)
{
    // The drawing stays where it was; new room shows the background until the next Refresh.
    // A window shown after its chart was drawn at the final size sends a resize that changes nothing.
    if (m_image.size() == size().expandedTo(QSize(1, 1)))
        return;
    QImage grown = blankImage(size());
    QPainter painter(&grown);
    painter.drawImage(QPoint(0, 0), m_image);
    painter.end();
    m_image = grown;
}

void NRGraph::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        Q_EMIT PropertyChanged(QStringLiteral("Enabled"));
    else if (event->type() == QEvent::FontChange)
        Q_EMIT PropertyChanged(QStringLiteral("Font"));
    QWidget::changeEvent(event);
}

// ---- Events raised to the host ----

void NRGraph::emitMouse(void (NRGraph::*signal)(qint16, qint16, float, float), qint16 button,
                        const QMouseEvent& event)
{
    const QPointF at = event.position();
    Q_EMIT(this->*signal)(button, shiftState(event.modifiers()), float(units::pixelsToTwips(at.x())),
                          float(units::pixelsToTwips(at.y())));
}

void NRGraph::mousePressEvent(QMouseEvent* event)
{
    emitMouse(&NRGraph::MouseDown, buttonCode(event->button()), *event);
}

void NRGraph::mouseMoveEvent(QMouseEvent* event)
{
    emitMouse(&NRGraph::MouseMove, buttonCode(event->buttons()), *event);
}

void NRGraph::mouseReleaseEvent(QMouseEvent* event)
{
    emitMouse(&NRGraph::MouseUp, buttonCode(event->button()), *event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

void NRGraph::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT DblClick();
}

void NRGraph::keyPressEvent(QKeyEvent* event)
{
    Q_EMIT KeyDown(qint16(core::keyCodeOf(*event)), shiftState(event->modifiers()));
    if (const int ascii = core::keyAsciiOf(*event))
        Q_EMIT KeyPress(qint16(ascii));
}

void NRGraph::keyReleaseEvent(QKeyEvent* event)
{
    Q_EMIT KeyUp(qint16(core::keyCodeOf(*event)), shiftState(event->modifiers()));
}

} // namespace charts
