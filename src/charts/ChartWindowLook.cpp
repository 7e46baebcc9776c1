#include "charts/ChartWindowLook.h"

#include "charts/NoticePanel.h"
#include "platform/DataCombo.h"
#include "platform/GridColumns.h"
#include "units/DateText.h"
#include "units/Twips.h"
#include "platform/ReaderNames.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace charts {
namespace {

constexpr double WindowPoints = 8;
constexpr double LegendPoints = 6.5;
constexpr double DateListPoints = 7.5;
constexpr double OptionPoints = 7;
constexpr int DropButtonWidth = 16;
// A line edit's frame and the free pixels it keeps either side of its text.
constexpr int DateBoxChromeWidth = 2 * 2 + 2 * 2;

template <typename W>
W* withName(W* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

QFont pointsFont(const QWidget* control, double points, bool bold = false)
{
    QFont font = control->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

void useChartWindowLook(QWidget& window) { window.setFont(pointsFont(&window, WindowPoints)); }

void setBackgroundColor(QWidget& control, units::OleColor color)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, units::toQColor(color));
    control.setPalette(palette);
    control.setAutoFillBackground(true);
}

QLabel* titleBand(QWidget* parent, const QString& name)
{
    auto* band = withName(new QLabel(parent), name);
    band->setFrameStyle(QFrame::Panel | QFrame::Raised);
    band->setLineWidth(1);
    return band;
}

QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = withName(new QLabel(text, parent), name);
    QFont font = pointsFont(parent, WindowPoints, true);
    font.setStretch(QFont::SemiCondensed);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void fitCaption(QLabel& label, double smallestPoints)
{
    QFont font = label.font();
    const int room = label.contentsRect().width();
    while (font.pointSizeF() > smallestPoints && QFontMetrics(font).horizontalAdvance(label.text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label.setFont(font);
}

QFrame* bar(QWidget* parent, const QString& name, units::OleColor color)
{
    auto* line = withName(new QFrame(parent), name);
    setBackgroundColor(*line, color);
    return line;
}

QPushButton* commandButton(QWidget* parent, const QString& name, const QString& text, const QString& toolTip)
{
    auto* button = withName(new QPushButton(text, parent), name);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

// A date takes most of the box: a smaller text and a narrow drop button.
platform::DataCombo* dateList(QWidget* parent, const QString& name)
{
    auto* list = withName(new platform::DataCombo(parent), name);
    list->setFont(pointsFont(parent, DateListPoints));
    if (auto* button = list->findChild<QWidget*>(QStringLiteral("dropButton")))
        button->setFixedWidth(DropButtonWidth);
    if (auto* box = list->findChild<QLineEdit*>(QStringLiteral("text")))
        box->setTextMargins(0, 0, 0, 0);
    return list;
}

int dateListExtraWidth(const platform::DataCombo& list)
{
    const QFontMetrics metrics(list.font());
    int widest = 0;
    for (int month = 1; month <= 12; ++month)
        widest = std::max(widest, metrics.horizontalAdvance(units::shortDate(QDate(2026, month, 28))));
    const int needed = units::pxToTwips(widest + DateBoxChromeWidth + DropButtonWidth);
    return std::max(0, needed - ComboWidth);
}

void nameDateLists(platform::DataCombo& begin, platform::DataCombo& end, int chart)
{
    platform::setReaderName(&begin, QStringLiteral("Start Date, Chart %1").arg(chart));
    platform::setReaderName(&end, QStringLiteral("End Date, Chart %1").arg(chart));
}

platform::DataCombo* nutrientList(QWidget* parent, const QString& name)
{
    auto* list = withName(new platform::DataCombo(parent), name);
    list->columns().assign({platform::GridColumnProps::make(QStringLiteral("NutrientID")),
                            platform::GridColumnProps::make(QStringLiteral("NutDescription"), QStringLiteral("Show on Chart"), {}, 2760)});
    list->setBoundColumn(QStringLiteral("NutrientID"));
    list->setListField(QStringLiteral("NutDescription"));
    list->columns()[0].setVisible(false);
    return list;
}

QLabel* noDataPanel(QWidget* parent, const QString& name)
{
    auto* panel = withName(new NoticePanel(parent), name);
    setBackgroundColor(*panel, PanelColor);
    panel->hide();
    return panel;
}

QLabel* targetPanel(QWidget* parent, const QString& name)
{
    auto* panel = withName(new QLabel(QStringLiteral("---"), parent), name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setTextFormat(Qt::PlainText);
    panel->setFont(pointsFont(parent, LegendPoints, true));
    setBackgroundColor(*panel, PanelColor);
    panel->hide();
    return panel;
}

QLabel* swatch(QWidget* parent, const QString& name)
{
    auto* box = withName(new QLabel(parent), name);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    return box;
}

QLabel* legendLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = withName(new QLabel(text, parent), name);
    label->setFont(pointsFont(parent, LegendPoints));
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QLabel* axisLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = withName(new QLabel(text, parent), name);
    label->setFont(pointsFont(parent, WindowPoints, true));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void scrollByKeys(QScrollArea& pane, Qt::Orientation direction, const QString& name)
{
    pane.setFocusPolicy(Qt::NoFocus);
    QScrollBar* bar = direction == Qt::Vertical ? pane.verticalScrollBar() : pane.horizontalScrollBar();
    // by Tab alone: a click on the bar leaves the focus where it was, as before
    bar->setFocusPolicy(Qt::TabFocus);
    platform::setReaderName(bar, name);
}

const std::array<BodyMeasOption, 8>& bodyMeasOptions()
{
    static const std::array<BodyMeasOption, 8> options = {{
        {"Chest", 120, 735},
        {"Waist", 960, 735},
        {"Hips", 1800, 615},
        {"Bicep", 2520, 735},
        {"Forearm", 3360, 975},
        {"Thigh", 4320, 735},
        {"Calf", 5160, 615},
        {"Body Fat %", 5880, 1215},
    }};
    return options;
}

QRadioButton* bodyTypeOption(QWidget* parent, int index)
{
    const BodyMeasOption& option = bodyMeasOptions()[std::size_t(index)];
    auto* button = new QRadioButton(QString::fromLatin1(option.caption), parent);
    button->setObjectName(QStringLiteral("optBodyType_%1").arg(index));
    button->setFont(pointsFont(parent, OptionPoints));
    return button;
}

} // namespace charts
