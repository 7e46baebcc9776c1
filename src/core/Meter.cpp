#include "core/Meter.h"

#include "core/NumberHelpers.h"
#include "core/WindowHelpers.h"
#include "core/frmMeter.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <optional>

namespace core {
namespace {

QPointer<frmMeter>& openMeter()
{
    static QPointer<frmMeter> meter;
    return meter;
}

// A long run updates the bar for each row: painting and letting events run every time would cost
// more than the work it shows, so that happens once a frame, and whenever the text changes or the
// bar is full.
constexpr qint64 MeterFrameMs = 40;

QElapsedTimer& sinceLastPaint()
{
    static QElapsedTimer timer;
    return timer;
}

bool paintDue(bool textChanged, double percent)
{
    return textChanged || percent >= 100.0 || !sinceLastPaint().isValid()
           || sinceLastPaint().elapsed() >= MeterFrameMs;
}

qint64& meterDelay()
{
    static qint64 delay = DefaultMeterDelayMs;
    return delay;
}

// The progress window stands for long work while it is open: input waits for its end.
std::optional<platform::LongWorkHold>& meterHold()
{
    static std::optional<platform::LongWorkHold> hold;
    return hold;
}

frmMeter& loadedMeter()
{
    if (!openMeter())
        openMeter() = new frmMeter;
    return *openMeter();
}

} // namespace

void ShowMeter(const QString& caption, const QString& text, int maximum)
{
    frmMeter& meter = loadedMeter();
    if (!meterHold())
        meterHold().emplace();
    meter.show();
    meter.setWindowTitle(caption);
    meter.lblText->setText(text);
    meter.txtMaxValue->setText(QString::number(maximum));
    meter.setFloodPercent(0.0);
    MakeTopMost(&meter);
    sinceLastPaint().invalidate();
}

bool UpdateMeter(const QString& text, int value)
{
    frmMeter& meter = loadedMeter();
    if (!text.isEmpty())
        meter.lblText->setText(text);
    const WholeNumber maximum = textToLong(meter.txtMaxValue->text());
    if (!maximum.ok() || maximum.value == 0)
        return false;
    const double percent = double(value) / double(maximum.value) * 100.0;
    // The bar repaints itself as its value changes, so it is set only when a paint is due.
    if (!paintDue(!text.isEmpty(), percent)) {
        meter.noteFloodPercent(percent);
        return true;
    }
    meter.setFloodPercent(percent);
    meter.repaint();
    platform::letWorkEventsRun();
    sinceLastPaint().start();
    return true;
}

void CloseMeter()
{
    delete openMeter().data();
    meterHold().reset();
}

frmMeter* meterWindow() { return openMeter().data(); }

DelayedMeter::DelayedMeter(const QString& caption, const QString& text) : m_caption(caption), m_text(text)
{
    m_running.start();
}

DelayedMeter::~DelayedMeter()
{
    if (m_shown)
        CloseMeter();
}

void DelayedMeter::update(int value, int maximum)
{
    if (!m_shown) {
        if (m_running.elapsed() < meterDelay())
            return;
        ShowMeter(m_caption, m_text, maximum);
        m_shown = true;
    }
    UpdateMeter(QString(), value);
}

void setMeterDelay(qint64 ms) { meterDelay() = ms; }

} // namespace core
