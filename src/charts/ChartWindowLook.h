#pragma once

#include "units/Colors.h"
#include "core/NamedControl.h"

#include <QString>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QWidget;

namespace platform {
class DataCombo;
}

// How the windows of charts look, in one place: their font, the colours of the pane and the
// title bands, and the kinds of control they are built of, each given its object name.
namespace charts {

inline constexpr units::OleColor PaneColor = 0x808080;      // grey behind the charts
inline constexpr units::OleColor UnderlineColor = 0x404040;  // the thin lines under the lists
inline constexpr units::OleColor PanelColor = 0xC0C0C0;      // no-data and option panels
// The help context of the windows while the programme is on.
// Design geometry both chart windows share, in twips.
inline constexpr int ChartHeight = 3150;
inline constexpr int ComboWidth = 1245;
inline constexpr int RowHeight = 315;
inline constexpr int TargetInset = 480;
inline constexpr int TargetDrop = 165;

inline constexpr char HelpContextProperty[] = "HelpContextID";
// What the body-mass-index chart's pane is read as, on the charts window and magnified.
inline constexpr char BmiPaneName[] = "Body Mass Index Chart";
inline constexpr int ProgrammeHelpContext = 22;

// The windows' own font: 8 points, as designed.
void useChartWindowLook(QWidget& window);
void setBackgroundColor(QWidget& control, units::OleColor color);

using core::named;

QLabel* titleBand(QWidget* parent, const QString& name);
// Bold captions on the title bands, transparent.
QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text);
// A caption whose text is wider than its place is written a little smaller, down to a size.
void fitCaption(QLabel& label, double smallestPoints = 6.5);
QFrame* bar(QWidget* parent, const QString& name, units::OleColor color = PaneColor);
QPushButton* commandButton(QWidget* parent, const QString& name, const QString& text, const QString& toolTip);
platform::DataCombo* dateList(QWidget* parent, const QString& name);
// How much wider than ComboWidth, in twips, a date list must be to show the locale's widest short
// date whole (month names in some locales); 0 when the designed width does.
int dateListExtraWidth(const platform::DataCombo& list);
// The nutrient list of chart 3: columns NutrientID (the value) and NutDescription (shown).
platform::DataCombo* nutrientList(QWidget* parent, const QString& name);

// A chart's two date lists as a screen reader names them: "Start Date, Chart 1", "End Date, Chart 1".
void nameDateLists(platform::DataCombo& begin, platform::DataCombo& end, int chart);
QLabel* noDataPanel(QWidget* parent, const QString& name);
QLabel* targetPanel(QWidget* parent, const QString& name);
QLabel* swatch(QWidget* parent, const QString& name);
QLabel* legendLabel(QWidget* parent, const QString& name, const QString& text);
QLabel* axisLabel(QWidget* parent, const QString& name, const QString& text);
// A pane of charts, which take no keys: only its scroll bar along that direction brings all of it
// into sight, so the bar is the pane's Tab stop, named after what it scrolls, and the pane is none.
void scrollByKeys(QScrollArea& pane, Qt::Orientation direction, const QString& name);

// The eight measurement options of chart 4 on the charts windows: caption, left and width in
// twips within their panel, by index 0 to 7.
struct BodyMeasOption {
    const char* caption;
    int left;
    int width;
};
const std::array<BodyMeasOption, 8>& bodyMeasOptions();
QRadioButton* bodyTypeOption(QWidget* parent, int index);

} // namespace charts
