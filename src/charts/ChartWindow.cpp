#include "charts/ChartWindow.h"

#include "charts/ChartDrawing.h"
#include "charts/DateLists.h"
#include "charts/NRGraph.h"
#include "platform/DropDown.h"
#include "platform/DataCombo.h"
#include "units/DateText.h"
#include "units/Twips.h"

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

namespace {

// The list's first or last row holds the date.
bool endsList(platform::DataCombo& combo, const QDate& date, bool last)
{
    const int rows = combo.list().rowCount();
    if (rows <= 0)
        return false;
    const int row = combo.list().rowOfValue(combo.value());
    return row == (last ? rows - 1 : 0) && comboDate(combo) == date;
}

} // namespace

ChartWindow::Choices ChartWindow::choices() const
{
    Choices kept;
    for (int chart = 1; chart <= 4; ++chart) {
        platform::DataCombo* begin = cboBegDate(chart);
        platform::DataCombo* end = cboEndDate(chart);
        if (!begin || !end)
            continue;
        const QDate first = comboDate(*begin);
        const QDate last = comboDate(*end);
        if (first.isValid() && last.isValid() && !(endsList(*begin, first, false) && endsList(*end, last, true)))
            kept.ranges.insert(chart, {first, last});
    }
    kept.measurement = chosenBodyMeasKind(*this);
    return kept;
}

void ChartWindow::restoreChoices(const Choices& kept)
{
    for (auto range = kept.ranges.cbegin(); range != kept.ranges.cend(); ++range) {
        platform::DataCombo* begin = cboBegDate(range.key());
        platform::DataCombo* end = cboEndDate(range.key());
        if (!begin || !end || !gphGraph(range.key()) || !gphGraph(range.key())->model().Data.isAllocated())
            continue; // nothing drawn now: the chart shows its notice
        setComboDate(*begin, range->first);
        setComboDate(*end, range->second);
    }
    const QList<QRadioButton*> options = optBodyType();
    if (kept.measurement > 0 && kept.measurement <= options.size())
        options[kept.measurement - 1]->setChecked(true);
}

void ChartWindow::setDrawnRange(int chart, const QDate& first, const QDate& last)
{
    m_drawnRanges.insert(chart, {first, last});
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
