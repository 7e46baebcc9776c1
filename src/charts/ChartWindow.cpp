#include "charts/ChartWindow.h"

#include "units/Twips.h"

namespace charts {

int ChartWindow::chartNumber(const QWidget* chart)
{
    if (!chart)
        return 0;
    const QString name = chart->objectName();
    static const QString prefix = QStringLiteral("gphGraph");
    if (!name.startsWith(prefix) || name.size() != prefix.size() + 1)
        return 0;
    const int number = name.back().digitValue();
    return number >= 1 && number <= 4 ? number : 0;
}

void ChartWindow::place(QWidget* control, const QRect& twips)
{
    m_twips.insert(control, twips);
    control->setGeometry(units::twipsToPx(twips.x(), twips.y(), twips.width(), twips.height()));
}

} // namespace charts
