#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <utility>

class QLabel;
class QRadioButton;

namespace platform {
class DataCombo;
class DataSource;
} // namespace platform

namespace charts {

class NRGraph;

// What the chart set-up and redraw reach on a window that holds charts: the charts window
// ("frmGraphs", charts 1 to 4) and each magnified window ("frmGraphsZoom1" to "frmGraphsZoom4",
// one chart each). Controls are found by chart number; a window without that chart answers
// nullptr. The window's name is its objectName.
class ChartWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The charts window's name; every other window of charts is a magnified one.
    static constexpr char ChartsWindowName[] = "frmGraphs";
    QString Name() const { return objectName(); }
    bool isMagnified() const { return Name() != QLatin1String(ChartsWindowName); }

    virtual NRGraph* gphGraph(int chart) const = 0;
    virtual platform::DataCombo* cboBegDate(int chart) const = 0;
    virtual platform::DataCombo* cboEndDate(int chart) const = 0;
    // The target caption above charts 1 to 3.
    virtual QLabel* pnlTarget(int chart) const = 0;
    // The week list of chart 1 and the day list of chart 3.
    virtual platform::DataSource* datTempGraph1() const = 0;
    virtual platform::DataSource* datNetCalories() const = 0;
    // Chart 3's title label (element 1 of its title labels).
    virtual QLabel* graph3Title() const = 0;
    // The eight measurement options of chart 4, by index 0 to 7; empty without chart 4.
    virtual QList<QRadioButton*> optBodyType() const = 0;

    // The chart numbered 1 to 4 by its name "gphGraph1" to "gphGraph4"; 0 for any other name.
    static int chartNumber(const QWidget* chart);

    // A control's place in twips as laid out, and a new place for it (the programme's chart 1
    // moves its caption panel); a later layout keeps the new size.
    QRect controlTwips(const QWidget* control) const { return twipsOf(control); }
    void placeControl(QWidget* control, const QRect& twips) { place(control, twips); }
    // Widens the chart's target caption panel to its whole text when the text needs more than its
    // place ("[Goal = 187.5]"), keeping its right edge at the chart's corner.
    void fitTargetPanel(int chart);

    // A redraw the program makes (new options or chart properties, a new quantity, a magnified
    // window taking over the charts window's range): no box asks anything. It draws the range the
    // lists show when that is one, a single week or day included, else the range last drawn; a
    // chart never drawn stays as it is. The user's Redraw checks the range first.
    void redrawShownRange(int chart);

    // What the user chose on the window's charts: each range drawn by the user's Redraw (or taken
    // over from the charts window with it) and the measurement of chart 4. A window that reads the
    // file again after a change puts them back (`restoreChoices`, on the charts it could draw
    // again, which it returns, then redraws), so that it keeps showing what the user asked for;
    // the program's own ranges (the whole history) follow the data, and so does a measurement the
    // options chose (`setDefaultMeasurement`), which a changed default replaces.
    struct Choices {
        QHash<int, std::pair<QDate, QDate>> ranges;
        int measurement = 0;
    };
    Choices choices() const;
    QList<int> restoreChoices(const Choices& kept);
    void rememberChosenRange(int chart, const QDate& first, const QDate& last);
    void setDefaultMeasurement(int kind) { m_defaultMeasurement = kind; }

    // The range of the chart's last drawing, kept for its printed title: the date lists may show
    // other dates until Redraw is pressed. Before any drawing, what the lists show.
    void setDrawnRange(int chart, const QDate& first, const QDate& last);
    std::pair<QString, QString> drawnRangeTexts(int chart) const;
    // The chart holds and shows nothing (its notice, or a profile without its series): no table,
    // so a resize draws nothing, and no range drawn, so no redraw the program makes brings the
    // last profile's figures back.
    void clearChart(int chart);

protected:
    // Geometry is kept in twips, as designed, and turned into pixels when placed.
    void place(QWidget* control, const QRect& twips);
    QRect twipsOf(const QWidget* control) const { return m_twips.value(control); }

private:
    QHash<const QWidget*, QRect> m_twips;
    QHash<int, std::pair<QDate, QDate>> m_drawnRanges;
    QHash<int, std::pair<QDate, QDate>> m_chosenRanges;
    int m_defaultMeasurement = 0;
};

} // namespace charts
