#pragma once

#include "charts/ChartModel.h"
#include "charts/ChartTable.h"
#include "charts/SurfaceState.h"
#include "units/Colors.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <optional>

namespace charts {

// The program's chart control: one line or bar chart of up to 16 series over a shared row of x
// labels, with a value axis, an optional grid, title and legend, point squares and value labels
// on the first series. It draws only when Refresh is called: setting a property never redraws,
// and what was drawn stays on the control's surface (an image the control repaints from) until
// the next Refresh. DoPrint prints the same chart on the default printer. Sizes in twips.
//
// Set-up, as every caller does it: ChartNumber, ChartType, BackColor, Picture "", SetSeriesOptions
// per series, PlotPoints, DrawWidth, GridLines, DataLabels, Stagger, DisplayLegend,
// VerticalTickInterval, HorizontalTickFrequency, LowScale, HighScale, RegisterData, Refresh.
// Errors never reach the caller: they are logged under "NRGraph".
class NRGraph : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)
    Q_PROPERTY(quint8 Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(double HighScale READ HighScale WRITE setHighScale)
    Q_PROPERTY(double LowScale READ LowScale WRITE setLowScale)
    Q_PROPERTY(bool Stagger READ Stagger WRITE setStagger)
    Q_PROPERTY(bool DataLabels READ DataLabels WRITE setDataLabels)
    Q_PROPERTY(bool GridLines READ GridLines WRITE setGridLines)
    Q_PROPERTY(quint8 DrawWidth READ DrawWidth WRITE setDrawWidth)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(qint32 ChartType READ ChartType WRITE setChartType)
    Q_PROPERTY(bool DisplayLegend READ DisplayLegend WRITE setDisplayLegend)
    Q_PROPERTY(bool PlotPoints READ PlotPoints WRITE setPlotPoints)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(QString ChartNumber READ ChartNumber WRITE setChartNumber)
    Q_PROPERTY(double VerticalTickInterval READ VerticalTickInterval WRITE setVerticalTickInterval)
    Q_PROPERTY(double HorizontalTickFrequency READ HorizontalTickFrequency WRITE setHorizontalTickFrequency)
    Q_PROPERTY(QFont TitleFont READ TitleFont WRITE setTitleFont)

public:
    explicit NRGraph(QWidget* parent = nullptr);

    // ---- The surface's own properties: they take effect at once ----
    // Colours are &HBBGGRR or a system colour &H800000xx. A new background clears the surface.
    units::OleColor BackColor() const { return m_surface.BackColor; }
    void setBackColor(units::OleColor color);
    // Frame, ticks and axis texts. Value labels leave it black after a drawing.
    units::OleColor ForeColor() const { return m_surface.ForeColor; }
    void setForeColor(units::OleColor color);
    // Write: the picture file shown under the drawing ("" removes it; an unreadable file changes
    // nothing). Read: the picture's handle as decimal text, "0" for none.
    QString Picture() const;
    void setPicture(const QString& fileName);
    // 0 flat, 1 three-dimensional; the control has no border, so the look shows no difference.
    quint8 Appearance() const { return m_appearance; }
    void setAppearance(quint8 look);
    bool Enabled() const { return isEnabled(); }

    // ---- Chart properties: they take effect at the next Refresh ----
    double HighScale() const { return m_model.HighScale; }
    void setHighScale(double value);
    double LowScale() const { return m_model.LowScale; }
    void setLowScale(double value);
    bool Stagger() const { return m_model.Stagger; }
    void setStagger(bool on);
    bool DataLabels() const { return m_model.DataLabels; }
    void setDataLabels(bool on);
    bool GridLines() const { return m_model.GridLines; }
    void setGridLines(bool on);
    quint8 DrawWidth() const { return m_model.DrawWidth; }
    void setDrawWidth(quint8 pixels);
    // 0 bars, 1 lines.
    qint32 ChartType() const { return m_model.ChartType; }
    void setChartType(qint32 type);
    bool DisplayLegend() const { return m_model.DisplayLegend; }
    void setDisplayLegend(bool on);
    bool PlotPoints() const { return m_model.PlotPoints; }
    void setPlotPoints(bool on);
    QString Title() const { return m_model.Title; }
    void setTitle(const QString& title);
    // Only used in error-log lines.
    QString ChartNumber() const { return m_model.ChartNumber; }
    void setChartNumber(const QString& number);
    // Must be greater than 0.
    double VerticalTickInterval() const { return m_model.VerticalTickInterval; }
    void setVerticalTickInterval(double step);
    // An x label every this many points (rounded); must be at least 1.
    double HorizontalTickFrequency() const { return m_model.HorizontalTickFrequency; }
    void setHorizontalTickFrequency(double step);
    QFont TitleFont() const { return m_model.TitleFont; }
    void setTitleFont(const QFont& font);

    // ---- Operations ----
    // Options of the series at index 0 to 15 (index 0 is data row 1). A missing argument, and
    // an empty legend, keep what is stored. An index outside the range logs each assignment.
    void SetSeriesOptions(qint16 Series, std::optional<units::OleColor> LineColor = std::nullopt,
                          std::optional<units::OleColor> PointColor = std::nullopt,
                          const std::optional<QString>& Legend = std::nullopt);
    // Keeps a copy of the table: row 0 the x labels, rows 1 to 16 the series.
    void RegisterData(const ChartTable& Data);
    // Clears the surface and draws the whole chart.
    void Refresh();
    // Prints the chart on one landscape page of the default printer under the given title.
    void DoPrint(const QString& Title);

    // ---- Saved settings ----
    // A new control: the values of a control never saved.
    void InitProperties();
    // Restores saved values by property name; a value missing takes its default. The data
    // table and the series options start empty, as for a new control.
    void ReadProperties(const QVariantMap& bag);
    // The values that differ from their defaults, by property name.
    QVariantMap WriteProperties() const;

    // What the control holds and what it shows.
    const ChartModel& model() const { return m_model; }
    const QImage& surfaceImage() const { return m_image; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void Click();
    void DblClick();
    // Key codes of the original; Shift 1, Ctrl 2, Alt 4.
    void KeyDown(qint16 KeyCode, qint16 Shift);
    void KeyPress(qint16 KeyAscii);
    void KeyUp(qint16 KeyCode, qint16 Shift);
    // Button 1 left, 2 right, 4 middle (MouseMove: those held); X and Y in twips of the surface.
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);
    // A property was written: the hosting window's saved layout has changed.
    void PropertyChanged(const QString& PropertyName);
    // The data table was registered or cleared (with the properties): the chart shows something or nothing.
    void DataChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    template <typename T>
    void store(T& member, const T& value, const char* name);
    QFont hostFont() const;
    QImage blankImage(const QSize& size) const;
    void fillBackground(QImage& image) const;
    void paintBackground();
    void emitMouse(void (NRGraph::*signal)(qint16, qint16, float, float), qint16 button, const QMouseEvent& event);

    ChartModel m_model;
    SurfaceState m_surface;
    quint8 m_appearance = 0;
    QImage m_image;
};

} // namespace charts
