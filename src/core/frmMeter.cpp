#include "core/frmMeter.h"

#include "core/WindowHelpers.h"
#include "units/NumberText.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>

namespace core {
namespace {

// The bar counts tenths of a percent.
constexpr int BarSteps = 1000;

template <typename W>
W* placed(W* widget, const char* name, double left, double top, double width, double height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(units::twipsToPx(left, top, width, height));
    return widget;
}

} // namespace

frmMeter::frmMeter(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmMeter"));
    setFixedSize(units::twipsToPx(4560, 1545));

    SSPanel1 = placed(new QFrame(this), "SSPanel1", 0, 0, 4560, 1545);
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    lblText = placed(new QLabel(tr("Please Wait..."), this), "lblText", 360, 240, 3855, 555);
    lblText->setWordWrap(true);

    pnlMeter = placed(new QProgressBar(this), "pnlMeter", 360, 960, 3855, 375);
    pnlMeter->setRange(0, BarSteps);
    pnlMeter->setAlignment(Qt::AlignCenter);

    txtMaxValue = placed(new QLineEdit(QStringLiteral("100"), this), "txtMaxValue", 6960, 2700, 1215, 285);

    // The load step: centred, bar empty.
    CenterForm(this);
    setFloodPercent(0.0);
}

void frmMeter::setFloodPercent(double percent)
{
    m_floodPercent = percent;
    const double shown = std::clamp(percent, 0.0, 100.0);
    pnlMeter->setValue(int(units::roundToLong(shown * BarSteps / 100.0)));
    pnlMeter->setFormat(units::formatNumber(shown, QStringLiteral("0.0")) + QStringLiteral("%"));
}

void frmMeter::reject() {}

void frmMeter::closeEvent(QCloseEvent* event)
{
    // Only CloseMeter ends the window; a close from the window manager is refused.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

} // namespace core
