/*
 * Shows the body-mass-index chart enlarged in a window of its own. Magnify reuses the loaded
 * window or builds one; the constructor lays out the controls, then Form_Load colours the legend,
 * notes the design size and widens the window to the main one. Each placed control's rectangle is
 * held in twips in m_twips, and Form_Resize compares the new window size with the recorded one to
 * rescale those rectangles before it draws the chart. Activation and data changes redraw too.
 * Closing deletes the window, which empties s_loaded.
 */
#include "charts/frmGraphsZoomBMI.h"

#include "charts/BmiChart.h"
#include "charts/ChartFonts.h"
#include "charts/ChartWindowLook.h"
#include "charts/ctlBMI.h"
#include "core/DesktopHelpers.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/WindowHelpers.h"
#include "platform/HelpWindow.h"
#include "units/Colors.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace charts {

QPointer<frmGraphsZoomBMI> frmGraphsZoomBMI::s_loaded;

namespace {

constexpr int LumaraHelpContext = 22;
constexpr units::OleColor Navy = 0x800000;
const QRectF DesignClient(0, 0, 7530, 6930);
// The pane ends at 600 + 5940 = 6540 twips, 390 above the bottom of the 6930-twip client area;
// Form_Load adds the same 390 back, so the minimum height is the design height.
const QRectF PaneGeometry(0, 600, 7530, 5940);

// A child widget does not paint its Window colour unless autoFillBackground is on, so setting the
// palette alone would leave the swatches, the title strip and the pane content without their
// colour.
void fillWith(QWidget* widget, units::OleColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, units::toQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QWidget* mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frmMDI"))
            return window;
    }
    return nullptr;
}

// How a resize moves a control, by its name.
enum class ResizeRule { Move, MoveAndWiden, Scale };

ResizeRule ruleFor(const QString& name)
{
    if (name == QLatin1String("SSScroll2"))
        return ResizeRule::MoveAndWiden;
    // Prefixes take in the numbered names, such as shpBMI0 to shpBMI5, but also lblBMIWeight and
    // lblBMIHeight0 to lblBMIHeight5, since these begin with lblBMI. Of the controls placed here
    // that leaves lblTitle as the one that scales, so a new control's name decides how it resizes.
    for (const char* moved : {"lblGraphTitleBMI", "shpBMI", "lblBMI", "cmdClose", "ctlBMI1"}) {
        if (name.startsWith(QLatin1String(moved)))
            return ResizeRule::Move;
    }
    return ResizeRule::Scale;
}

} // namespace

frmGraphsZoomBMI* frmGraphsZoomBMI::loaded() { return s_loaded.data(); }

frmGraphsZoomBMI* frmGraphsZoomBMI::Magnify()
{
    frmGraphsZoomBMI* window = s_loaded.data();
    if (!window)
        window = new frmGraphsZoomBMI;
    window->show();
    window->raise();
    window->activateWindow();
    if (core::mainState().Lumara) {
        window->setProperty("HelpContextID", LumaraHelpContext);
        for (QWidget* control : window->findChildren<QWidget*>())
            control->setProperty("HelpContextID", LumaraHelpContext);
    }
    return window;
}

frmGraphsZoomBMI::frmGraphsZoomBMI(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmGraphsZoomBMI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Your Body Mass Index (BMI) Chart"));
    setFont(designFont(QStringLiteral("Arial"), 8.25));
    // The window is still hidden here, so Qt holds its resize event back until it is shown.
    // Form_Resize therefore first runs when the controls exist and Form_Load has recorded a size.
    resize(units::twipsToPx(DesignClient.width(), DesignClient.height()));
    createControls();
    s_loaded = this;
    Form_Load();
    connect(&core::dataChanges(), &core::DataChanges::changed, this, &frmGraphsZoomBMI::followDataChange);
    // A weight typed in the calendar or a journal row edited beside it changes what it draws.
    connect(&core::dataChanges(), &core::DataChanges::stored, this, [this] { followDataChange(core::DataChange::Journal); });
}

frmGraphsZoomBMI::~frmGraphsZoomBMI() = default;

QLabel* frmGraphsZoomBMI::label(QWidget* parent, const QString& name, const QRectF& twips, const QString& text)
{
    auto* created = new QLabel(text, parent);
    created->setObjectName(name);
    place(created, twips);
    return created;
}

// The twips rectangle is kept beside the pixel geometry because rescale works from it; starting
// from pixels would add a rounding error at every resize. A widget that is not placed here, such
// as the pane content, is left alone by rescale.
void frmGraphsZoomBMI::place(QWidget* control, const QRectF& twips)
{
    m_twips.insert(control, twips);
    control->setGeometry(units::twipsToPx(twips.x(), twips.y(), twips.width(), twips.height()));
}

void frmGraphsZoomBMI::createControls()
{
    lblTitle = label(this, QStringLiteral("lblTitle"), {0, 0, 7530, 615}, {});
    lblTitle->setFrameShape(QFrame::Box);

    const QFont caption = designFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    lblGraphTitleBMI = label(this, QStringLiteral("lblGraphTitleBMI"), {105, 225, 3270, 285},
                             QStringLiteral("4. Your Body Mass Index (BMI) Chart"));
    lblGraphTitleBMI->setFont(caption);

    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    place(cmdClose, {6645, 120, 780, 315});
    connect(cmdClose, &QPushButton::clicked, this, &frmGraphsZoomBMI::cmdClose_Click);

    // Four arrays share one index: swatch position, text position, text, and the colour that
    // Form_Load takes from bmiLegendColors. Entries 3 and 4 are not in screen order: the current
    // BMI (3) sits at y 240, below the goal BMI (4) at y 60.
    const std::array<QPointF, 6> swatchAt = {{{3420, 60}, {3420, 240}, {3420, 420}, {5100, 240}, {5100, 60}, {5100, 420}}};
    const std::array<QRectF, 6> textAt = {{{3660, 60, 1125, 210}, {3660, 240, 1485, 210}, {3660, 420, 1185, 195},
                                           {5340, 240, 1125, 210}, {5340, 60, 1245, 210}, {5340, 420, 1245, 195}}};
    const std::array<const char*, 6> texts = {"Low Health Risk",  "Moderate Health Risk", "High Health Risk",
                                              "Your Current BMI", "Your Goal BMI",        "Your Starting BMI"};
    for (int i = 0; i < 6; ++i) {
        shpBMI[i] = label(this, QStringLiteral("shpBMI%1").arg(i), QRectF(swatchAt[i], QSizeF(180, 150)), {});
        shpBMI[i]->setFrameShape(QFrame::Box);
        lblBMI[i] = label(this, QStringLiteral("lblBMI%1").arg(i), textAt[i], QString::fromLatin1(texts[i]));
        lblBMI[i]->setFont(designFont(QStringLiteral("Small Fonts"), 6.75));
    }

    SSScroll2 = new QScrollArea(this);
    SSScroll2->setObjectName(QStringLiteral("SSScroll2"));
    SSScroll2->setFrameShape(QFrame::NoFrame);
    SSScroll2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SSScroll2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SSScroll2->setWidgetResizable(false);
    place(SSScroll2, PaneGeometry);
    m_paneContent = new QWidget;
    m_paneContent->setObjectName(QStringLiteral("SSScroll2Content"));
    fillWith(m_paneContent, 0xFFFFFF);
    SSScroll2->setWidget(m_paneContent);
    scrollByKeys(*SSScroll2, Qt::Horizontal, QString::fromLatin1(BmiPaneName));

    ctlBMI1 = new ctlBMI(m_paneContent);
    ctlBMI1->setObjectName(QStringLiteral("ctlBMI1"));
    place(ctlBMI1, {270, 240, 20000, 6000});

    const QFont axis = designFont(QStringLiteral("Tahoma"), 8.25, true);
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, units::toQColor(Navy));
    lblBMIWeight = label(m_paneContent, QStringLiteral("lblBMIWeight"), {4725, 0, 2670, 240}, QStringLiteral("Weight"));
    const QString height = QStringLiteral("Height");
    // One letter per label, stacked 210 twips apart to read downwards: H at 1860, e at 2070, and
    // so on to t at 2910.
    for (int i = 0; i < 6; ++i)
        lblBMIHeight[i] = label(m_paneContent, QStringLiteral("lblBMIHeight%1").arg(i), {0, 1860.0 + 210 * i, 285, 240},
                                height.mid(i, 1));
    for (QLabel* axisLabel : {lblBMIWeight, lblBMIHeight[0], lblBMIHeight[1], lblBMIHeight[2], lblBMIHeight[3],
                              lblBMIHeight[4], lblBMIHeight[5]}) {
        axisLabel->setFont(axis);
        axisLabel->setPalette(navy);
        axisLabel->setAlignment(Qt::AlignCenter);
    }
    lblGraphTitleBMI->raise();
    cmdClose->raise();
}

// The window's own size: the frame around it belongs to the window manager.
double frmGraphsZoomBMI::windowWidth() const { return units::pixelsToTwips(width()); }
double frmGraphsZoomBMI::windowHeight() const { return units::pixelsToTwips(height()); }

double frmGraphsZoomBMI::scrollExtent() const { return units::pixelsToTwips(m_paneContent->width()); }

void frmGraphsZoomBMI::setWindowSize(double widthTwips, double heightTwips)
{
    resize(units::twipsToPx(widthTwips, heightTwips));
}

void frmGraphsZoomBMI::Form_Load()
{
    const std::array<units::OleColor, 6> colors = bmiLegendColors(core::GetNumColors());
    for (int i = 0; i < 6; ++i)
        fillWith(shpBMI[i], colors[i]);
    MinHeight = int(PaneGeometry.bottom() + 390);
    MinWidth = int(PaneGeometry.width());
    // The design size is recorded before the window takes the main window's width. The first
    // Form_Resize then sees the difference and spreads the controls; recording afterwards would
    // leave them laid out for 7530 twips.
    RecordedWidth = int(units::roundToLong(windowWidth()));
    RecordedHeight = int(units::roundToLong(windowHeight()));
    if (QWidget* main = mainWindow())
        setWindowSize(units::pixelsToTwips(main->width()), windowHeight());
    core::CenterForm(this);
    takeProfileLook();
}

// Run at load and again on each data change, because the current profile may have another colour
// or unit system. The chart gets 16200 twips of scrolling width when UomID is 1 and 18000
// otherwise; the height stays at the pane's design height.
void frmGraphsZoomBMI::takeProfileLook()
{
    fillWith(lblTitle, units::OleColor(core::mainState().BackColor));
    const double extent = core::options().UomID == 1 ? 16200 : 18000;
    m_paneContent->resize(units::twipsToPx(extent, PaneGeometry.height()));
}

void frmGraphsZoomBMI::Form_Activate() { ctlBMI1->DrawBMI(true); }

void frmGraphsZoomBMI::followDataChange(core::DataChange)
{
    // Log Off has closed it already (UnloadMagnifiedCharts); a profile without a weight or a
    // height has none to show, and its drawing would keep the last one under an error box.
    if (!ctlBMI::profileHasBmi()) {
        close();
        return;
    }
    takeProfileLook();
    Form_Activate();
}

void frmGraphsZoomBMI::Form_Resize()
{
    if (isMinimized())
        return;
    if (RecordedWidth != 0) {
        // Too small: snap back; the resize that follows runs these steps again.
        if (windowHeight() < MinHeight) {
            setWindowSize(windowWidth(), MinHeight);
            return;
        }
        if (windowWidth() < MinWidth) {
            setWindowSize(MinWidth, windowHeight());
            return;
        }
        // Old size over new, so a growing window gives ratios below 1 and rescale divides by them.
        // From 7530 to 15060 twips rx is 0.5, and the Close button's x goes from 6645 to 13290.
        const double rx = RecordedWidth / windowWidth();
        const double ry = RecordedHeight / windowHeight();
        if (rx != 1 || ry != 1)
            rescale(rx, ry);
    }
    ctlBMI1->DrawBMI(true);
    SSScroll2->update();
    // Recorded only once a size has been accepted. The early returns above leave the old values,
    // so the run that follows still measures from the size the stored rectangles belong to.
    RecordedWidth = int(units::roundToLong(windowWidth()));
    RecordedHeight = int(units::roundToLong(windowHeight()));
}

void frmGraphsZoomBMI::rescale(double rx, double ry)
{
    SSScroll2->horizontalScrollBar()->setValue(0);
    for (auto it = m_twips.begin(); it != m_twips.end(); ++it) {
        auto* control = const_cast<QWidget*>(it.key());
        QRectF twips = it.value();
        // The position scales under each rule; the switch decides only about the size. Move keeps
        // both sides, so the legend and the chart do not stretch, while the pane grows in width
        // but not in height.
        twips.moveTo(twips.x() / rx, twips.y() / ry);
        switch (ruleFor(control->objectName())) {
        case ResizeRule::Move:
            break;
        case ResizeRule::MoveAndWiden:
            twips.setWidth(twips.width() / rx);
            break;
        case ResizeRule::Scale:
            twips.setSize({twips.width() / rx, twips.height() / ry});
            break;
        }
        it.value() = twips;
        control->setGeometry(units::twipsToPx(twips.x(), twips.y(), twips.width(), twips.height()));
    }
}

void frmGraphsZoomBMI::cmdClose_Click() { close(); }

bool frmGraphsZoomBMI::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

void frmGraphsZoomBMI::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmGraphsZoomBMI::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A restore from the taskbar is a resize of its own: the chart is drawn again.
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized())
            Form_Resize();
    }
}

void frmGraphsZoomBMI::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        // With no property set toInt gives 0, so ShowHelp gets true and 0; with the context from
        // Magnify it gets false and 22.
        const int context = property("HelpContextID").toInt();
        core::ShowHelp(this, context == 0, context);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace charts
