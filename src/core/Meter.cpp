#include "core/Meter.h"

#include "core/NumberHelpers.h"
#include "core/WindowHelpers.h"
#include "core/frmMeter.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace core {
namespace {

QPointer<frmMeter>& openMeter()
{
    static QPointer<frmMeter> meter;
    return meter;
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
    meter.show();
    meter.setWindowTitle(caption);
    meter.lblText->setText(text);
    meter.txtMaxValue->setText(QString::number(maximum));
    meter.setFloodPercent(0.0);
    MakeTopMost(&meter);
}

bool UpdateMeter(const QString& text, int value)
{
    frmMeter& meter = loadedMeter();
    if (!text.isEmpty())
        meter.lblText->setText(text);
    const WholeNumber maximum = textToLong(meter.txtMaxValue->text());
    if (!maximum.ok() || maximum.value == 0)
        return false;
    meter.setFloodPercent(double(value) / double(maximum.value) * 100.0);
    meter.repaint();
    QCoreApplication::processEvents();
    return true;
}

void CloseMeter() { delete openMeter().data(); }

frmMeter* meterWindow() { return openMeter().data(); }

} // namespace core
