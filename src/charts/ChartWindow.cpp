#include "charts/ChartWindow.h"

#include "charts/ChartDrawing.h"
#include "charts/DateLists.h"
#include "charts/NRGraph.h"
#include "platform/DataCombo.h"
#include "units/DateText.h"
#include "units/Twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>

#include <tuple>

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

void ChartWindow::redrawShownRange(int chart)
{
    platform::DataCombo* begin = cboBegDate(chart);
    platform::DataCombo* end = cboEndDate(chart);
    if (!begin || !end)
        return;
    QDate first = comboDate(*begin);
    QDate last = comboDate(*end);
    if (!first.isValid() || !last.isValid() || last < first) {
        const auto drawn = m_drawnRanges.constFind(chart);
        if (drawn == m_drawnRanges.cend() || !drawn->first.isValid() || !drawn->second.isValid())
            return;
        std::tie(first, last) = *drawn;
    }
    DrawChartRange(chart, first, last, isMagnified());
}

void ChartWindow::fitTargetPanel(int chart)
{
    QLabel* panel = pnlTarget(chart);
    if (!panel || !m_twips.contains(panel))
        return;
    // A blank's width of room on either side, so the text never touches the panel's edges.
    const QFontMetrics metrics(panel->font());
    const int needed = metrics.horizontalAdvance(panel->text()) + 2 * metrics.horizontalAdvance(QLatin1Char(' '))
                       + 2 * (panel->frameWidth() + panel->margin());
    QRect twips = m_twips.value(panel);
    const int neededTwips = int(units::pxToTwips(needed));
    if (units::twipsToPx(twips.width()) >= needed)
        return;
    twips.setLeft(twips.right() + 1 - neededTwips);
    place(panel, twips);
}

ChartWindow::Choices ChartWindow::choices() const
{
    const int shown = chosenBodyMeasKind(*this);
    return {m_chosenRanges, shown == m_defaultMeasurement ? 0 : shown};
}

QList<int> ChartWindow::restoreChoices(const Choices& kept)
{
    QList<int> restored;
    m_chosenRanges.clear();
    for (auto range = kept.ranges.cbegin(); range != kept.ranges.cend(); ++range) {
        const int chart = range.key();
        platform::DataCombo* begin = cboBegDate(chart);
        platform::DataCombo* end = cboEndDate(chart);
        if (!begin || !end || !gphGraph(chart)->model().Data.isAllocated())
            continue; // nothing drawn now: the chart shows its notice
        setComboDate(*begin, range->first);
        setComboDate(*end, range->second);
        m_chosenRanges.insert(chart, *range);
        restored << chart;
    }
    const QList<QRadioButton*> options = optBodyType();
    if (kept.measurement > 0 && kept.measurement <= options.size() && gphGraph(4)->model().Data.isAllocated()
        && !options[kept.measurement - 1]->isChecked()) {
        options[kept.measurement - 1]->setChecked(true);
        if (!restored.contains(4))
            restored << 4;
    }
    return restored;
}

void ChartWindow::rememberChosenRange(int chart, const QDate& first, const QDate& last)
{
    m_chosenRanges.insert(chart, {first, last});
}

void ChartWindow::setDrawnRange(int chart, const QDate& first, const QDate& last)
{
    m_drawnRanges.insert(chart, {first, last});
}

void ChartWindow::clearChart(int chart)
{
    NRGraph* graph = gphGraph(chart);
    if (!graph)
        return;
    graph->RegisterData(ChartTable());
    graph->setBackColor(graph->BackColor());
    m_drawnRanges.remove(chart);
}

std::pair<QString, QString> ChartWindow::drawnRangeTexts(int chart) const
{
    const auto drawn = m_drawnRanges.constFind(chart);
    if (drawn != m_drawnRanges.cend() && drawn->first.isValid() && drawn->second.isValid())
        return {units::shortDate(drawn->first), units::shortDate(drawn->second)};
    const platform::DataCombo* begin = cboBegDate(chart);
    const platform::DataCombo* end = cboEndDate(chart);
    return {begin ? begin->text() : QString(), end ? end->text() : QString()};
}

void ChartWindow::place(QWidget* control, const QRect& twips)
{
    m_twips.insert(control, twips);
    control->setGeometry(units::twipsToPx(twips.x(), twips.y(), twips.width(), twips.height()));
}

} // namespace charts
