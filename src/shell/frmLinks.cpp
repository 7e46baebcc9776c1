#include "shell/frmLinks.h"

#include "core/DesktopHelpers.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/NamedControl.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridKeys.h"
#include "platform/Modal.h"
#include "platform/OutsidePrograms.h"
#include "shell/MakerAddresses.h"
#include "shell/frmSetupLinks.h"
#include "units/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace shell {
namespace {

constexpr char LinksSource[] = "select links.* from links order by links.Rank,links.LinkID; ";
constexpr int BrowserHelpTopic = 14;
// The view area when the main window has not measured its own yet.
constexpr double DefaultViewWidth = 9600;
constexpr double DefaultViewHeight = 6390;

using core::named;

QLabel* clickablePanel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}


QRectF scaled(const QRectF& r, double rx, double ry, bool moveLeftTop, bool resize)
{
    return QRectF(moveLeftTop ? r.left() / rx : r.left(), moveLeftTop ? r.top() / ry : r.top(),
                  resize ? r.width() / rx : r.width(), resize ? r.height() / ry : r.height());
}

} // namespace

frmLinks::frmLinks(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLinks"));
    setMouseTracking(true);
    buildControls();
    Form_Load();
}

frmLinks::~frmLinks() = default;

void frmLinks::buildControls()
{
    datLinks = named(new platform::DataSource(core::MainDB(), this), "datLinks");
    for (auto [member, name] : {std::pair{&Shape1, "Shape1"}, {&Shape2, "Shape2"}, {&Shape3, "Shape3"},
                                {&Shape4, "Shape4"}}) {
        *member = named(new QFrame(this), name);
        (*member)->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    }
    pnlMoreLinks = clickablePanel(tr("Click here for more links from the Trimlog Resource Center..."),
                                  "pnlMoreLinks", this);
    pnlMoreLinks->setAlignment(Qt::AlignCenter);
    buildGrid();
    pnlLink1 = clickablePanel(QString(), "pnlLink1", this);
    pnlLink = clickablePanel(QString(), "pnlLink", this);
    for (QLabel* panel : {pnlLink1, pnlLink, pnlMoreLinks})
        panel->installEventFilter(this);
    cmdEdit = named(new QPushButton(tr("Edit &Links"), this), "cmdEdit");
    cmdEdit->setToolTip(tr("Click here to edit this list of links"));
    cmdDisclaimer = named(new QPushButton(tr("&Disclaimer..."), this), "cmdDisclaimer");
    connect(cmdEdit, &QPushButton::clicked, this, &frmLinks::cmdEdit_Click);
    connect(cmdDisclaimer, &QPushButton::clicked, this, &frmLinks::cmdDisclaimer_Click);

    placeForDesignView();
    hidePanels();
}

// The design, in twips, drawn for the view area of the main window at its default size: a later
// resize scales it from there.
void frmLinks::placeForDesignView()
{
    const core::MainState& state = core::mainState();
    const double width = state.DesignViewWidth > 0 ? state.DesignViewWidth : DefaultViewWidth;
    const double height = state.DesignViewHeight > 0 ? state.DesignViewHeight : DefaultViewHeight;
    const double buttonsTop = height - 660;
    place(Shape4, {120, 60, width - 240, 30});
    place(Shape1, {120, 180, width - 240, 30});
    place(pnlMoreLinks, {240, 300, width - 480, 420});
    place(grdLinks, {240, 840, width - 480, buttonsTop - 180 - 840});
    place(Shape2, {120, buttonsTop - 150, width - 240, 30});
    place(cmdEdit, {240, buttonsTop, 1800, 420});
    place(cmdDisclaimer, {2160, buttonsTop, 1800, 420});
    place(Shape3, {120, buttonsTop + 510, width - 240, 30});
    place(pnlLink1, {255, 840, 225, 240});
    place(pnlLink, {480, 840, width - 1020, 240});
}

void frmLinks::buildGrid()
{
    grdLinks = named(new platform::DataGrid(this), "grdLinks");
    grdLinks->setDataSource(datLinks);
    // The description column's heading says it already: a caption bar above it would repeat it.
    grdLinks->setAccessibleName(tr("Click on a Web Site Below"));
    grdLinks->setAllowUpdate(false);
    grdLinks->setRecordSelectors(false);
    auto& link = grdLinks->columns().add(platform::GridColumnProps::make(QStringLiteral("LinkID"), {}, QStringLiteral("LinkID"), 600));
    link.setVisible(false);
    // Room for the panel laid over the hovered row's start: no cell of it to stand in or to hear.
    grdLinks->columns().add(platform::GridColumnProps::make(QStringLiteral("Spacer"), QStringLiteral(" "), {}, 210)).setSpacer(true);
    grdLinks->columns().add(platform::GridColumnProps::make(QStringLiteral("Description"), tr("Click on a Web Site Below"),
                                                            QStringLiteral("Description"), 4500));
    // The description fills the grid; the address, read by the hovered link's tip, would only
    // stand cut beyond it behind a scroll bar.
    auto& address = grdLinks->columns().add(platform::GridColumnProps::make(QStringLiteral("Address"), tr("Web Site Address"),
                                                                            QStringLiteral("Address"), 4000));
    address.setVisible(false);
    grdLinks->events().mouseMove = [this](int, int, double, double y) { grdLinks_MouseMove(y); };
    grdLinks->events().afterScroll = [this] { hidePanels(); };
    grdLinks->events().error = [](platform::GridError, const QString&) {};
    // The keys and a screen reader open the current row, as a click on the panel over it does.
    grdLinks->events().keyDown = [this](int& code, int shift) {
        if (shift == 0 && (code == platform::GridKeys::Enter || code == platform::GridKeys::Space)) {
            code = 0;
            openCurrentLink();
        }
    };
    grdLinks->events().rowPress = [this] { openCurrentLink(); };
}

void frmLinks::place(QWidget* control, const QRectF& twips)
{
    m_twips.insert(control, twips);
    control->setGeometry(units::twipsToPx(twips.left()), units::twipsToPx(twips.top()),
                         units::twipsToPx(twips.width()), units::twipsToPx(twips.height()));
}

void frmLinks::Form_Load()
{
    datLinks->setDatabaseName(QStringLiteral("tlg.dat"));
    datLinks->setRecordSource(QString::fromLatin1(LinksSource));
    datLinks->refresh();
    core::pendingHooks().ApplyCrewRestrictions(QStringLiteral("frmLinks"), this);
    grdLinks->show();
    if (core::options().LinkDisclaimer)
        cmdDisclaimer->hide();
}

void frmLinks::refreshLinks()
{
    hidePanels();
    datLinks->refresh();
    grdLinks->refreshView();
}

void frmLinks::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmLinks::Form_Resize()
{
    core::MainState& state = core::mainState();
    if (state.LastViewWidth != 0 && state.ViewAreaWidth != 0 && state.ViewAreaHeight != 0) {
        const double rx = double(state.LastViewWidth) / state.ViewAreaWidth;
        const double ry = double(state.LastViewHeight) / state.ViewAreaHeight;
        if (rx != 1.0 || ry != 1.0)
            scaleControls(rx, ry);
    }
    state.LastViewWidth = state.ViewAreaWidth;
    state.LastViewHeight = state.ViewAreaHeight;
    layoutPanels();
}

void frmLinks::scaleControls(double rx, double ry)
{
    for (auto it = m_twips.cbegin(); it != m_twips.cend(); ++it) {
        auto* control = const_cast<QWidget*>(it.key());
        const QRectF& r = it.value();
        if (control == pnlLink || control == pnlLink1)
            continue;
        if (control == Shape1 || control == Shape2 || control == Shape3 || control == Shape4)
            place(control, QRectF(r.left(), r.top(), r.width() / rx, r.height()));
        else if (control == grdLinks)
            place(control, scaled(r, rx, ry, false, true));
        else if (control == cmdEdit || control == cmdDisclaimer)
            place(control, scaled(r, rx, ry, true, false));
        else
            place(control, scaled(r, rx, ry, true, true));
    }
}

void frmLinks::layoutPanels()
{
    const QRectF grid = m_twips.value(grdLinks);
    grdLinks->setGroupWidth(0, grid.width());
    platform::GridColumn& spacer = grdLinks->column(QStringLiteral("Spacer"));
    grdLinks->column(QStringLiteral("Description")).setWidth(grid.width() - spacer.width() - 240);
    spacer.setWidth(210);
    QRectF link1 = m_twips.value(pnlLink1);
    link1.setWidth(spacer.width() + 15);
    place(pnlLink1, link1);
    QRectF link = m_twips.value(pnlLink);
    link.moveLeft(link1.left() + link1.width());
    link.setWidth(grid.width() - link1.width() - 300);
    place(pnlLink, link);
}

void frmLinks::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    hidePanels();
}

void frmLinks::hidePanels()
{
    pnlLink->hide();
    pnlLink1->hide();
    m_hoveredRow = -1;
}

void frmLinks::grdLinks_MouseMove(double y)
{
    const int row = grdLinks->rowContaining(y);
    if (row < 0 || row >= grdLinks->visibleRows() || grdLinks->topRow() + row >= grdLinks->rows()) {
        hidePanels();
        return;
    }
    if (row == m_hoveredRow)
        return;
    pnlLink->show();
    pnlLink1->show();
    m_hoveredRow = row;
    if (!grdLinks->setBookmark(grdLinks->rowBookmark(row)))
        return;
    const QRectF grid = m_twips.value(grdLinks);
    QRectF link = m_twips.value(pnlLink);
    link.moveTop(grid.top() + grdLinks->rowTop(row) + 15);
    place(pnlLink, link);
    QRectF link1 = m_twips.value(pnlLink1);
    link1.moveTop(link.top());
    place(pnlLink1, link1);
    pnlLink->setText(grdLinks->column(QStringLiteral("Description")).text());
    pnlLink->setToolTip(grdLinks->column(QStringLiteral("Address")).text());
    pnlLink->raise();
    pnlLink1->raise();
}

bool frmLinks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (watched == pnlLink || watched == pnlLink1)
                pnlLink_Click();
            else if (watched == pnlMoreLinks)
                pnlMoreLinks_Click();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmLinks::pnlLink_Click() { openAddress(pnlLink->toolTip(), false); }

void frmLinks::openCurrentLink()
{
    if (grdLinks->bookmark() != 0)
        openAddress(grdLinks->column(QStringLiteral("Address")).text(), false);
}

void frmLinks::pnlMoreLinks_Click()
{
    const QString page = productPage(QStringLiteral("/resource_center.htm"), QStringLiteral("source=tlgvexa"));
    if (page.isEmpty())
        showWebSiteNotConfigured();
    else
        openAddress(page, true);
}

void frmLinks::openAddress(const QString& address, bool ownPage)
{
    const platform::LaunchResult result = ownPage ? platform::OutsidePrograms::openOwnWebPage(address)
                                                  : platform::OutsidePrograms::openWebAddress(address);
    if (result.ok())
        return;
    if (result.status == platform::LaunchResult::Status::Refused) {
        // An address that is no web page, or a site not configured: say why, plainly.
        platform::Modal::messageBox(result.message, platform::Buttons::Ok, platform::Icon::Exclamation,
                                    tr("Unable to Open Link"));
        return;
    }
    platform::MessageBoxRequest box;
    box.text = tr("There was a problem opening your default web browser.  Please click Help for more information.");
    box.title = tr("Error Opening Web Browser");
    box.icon = platform::Icon::Critical;
    box.onHelp = [this] { core::ShowHelp(this, false, BrowserHelpTopic); };
    platform::Modal::messageBox(box);
}

void frmLinks::cmdDisclaimer_Click() { core::ShowLinksDisclaimer(); }

void frmLinks::cmdEdit_Click()
{
    frmSetupLinks setup(this);
    platform::Modal::showModal(setup, this);
}

} // namespace shell
