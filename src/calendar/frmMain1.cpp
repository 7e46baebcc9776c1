/*
 * Builds the summary panel: a person's name and weight goal beside five progress figures, placed
 * at fixed positions given in twips. The constructor creates the controls and registers the panel
 * as the current one; Form_Load then reads the person's row, paints and words the captions and,
 * for some crew profiles, turns on the profile button. The progress values come separately through
 * showStats, as finished text. A click on that button, or on the name once it is clickable, ends
 * in the profileSelectionRequested signal, so whoever is connected to it does the switching.
 */
#include "calendar/frmMain1.h"

#include "calendar/GoalStats.h"
#include "calendar/ProfileParam.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "platform/Database.h"
#include "platform/ProgramTitle.h"
#include "units/NumberText.h"
#include "units/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

namespace calendar {
namespace {

constexpr int FigureWidth = 1095;
constexpr int FigureHeight = 255;
constexpr int CaptionTop = 120;
constexpr int ValueTop = 360;
constexpr int ProfilesButtonLeft = 1770;

// Holds the panel built last. The QPointer turns null by itself when that panel is destroyed, so
// the destructor has nothing to clear. When a new panel is built before the old one goes, the old
// one's destruction leaves the new pointer alone.
QPointer<frmMain1>& shownPanel()
{
    static QPointer<frmMain1> panel;
    return panel;
}

// The rectangle is in twips and is converted to pixels here, so callers pass design coordinates.
QLabel* panelLabel(QWidget* parent, const char* name, const QRect& twips, const QString& text, QFrame::Shadow shadow)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(units::twipsToPx(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setFrameStyle(QFrame::Panel | shadow);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

frmMain1::frmMain1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain1"));
    createControls();
    shownPanel() = this;
}

frmMain1::~frmMain1() = default;

// Null before a first panel is built and after the last one built is destroyed.
frmMain1* frmMain1::current() { return shownPanel(); }

QSize frmMain1::sizeHint() const { return units::twipsToPx(9525, DesignHeight); }

void frmMain1::createControls()
{
    txtPersonName = panelLabel(this, "txtPersonName", {120, 0, 1965, 750}, QStringLiteral("Name"), QFrame::Raised);
    txtPersonName->setWordWrap(true);
    // A QLabel has no clicked signal, so clicks on the name are picked up in eventFilter.
    txtPersonName->installEventFilter(this);

    cmdProfiles = new QToolButton(this);
    cmdProfiles->setObjectName(QStringLiteral("cmdProfiles"));
    cmdProfiles->setGeometry(units::twipsToPx(ProfilesButtonLeft, 195, 345, 345));
    // Its picture is read from disk, so only when the button first shows (the panel is made anew
    // at every profile switch).
    cmdProfiles->hide();
    connect(cmdProfiles, &QToolButton::clicked, this, &frmMain1::cmdProfiles_Click);

    lblGoal = panelLabel(this, "lblGoal", {2160, CaptionTop, FigureWidth, FigureHeight}, QStringLiteral("Goal (Lbs)"),
                         QFrame::Raised);
    txtGoal = panelLabel(this, "txtGoal", {2160, ValueTop, FigureWidth, FigureHeight}, QStringLiteral("Goal"),
                         QFrame::Sunken);
    const QString goalTip = QStringLiteral("This is your weight loss goal as defined in the Setup");
    lblGoal->setToolTip(goalTip);
    txtGoal->setToolTip(goalTip);

    createFigure(lblLbsLost, txtLbsLost, "lblLbsLost", "txtLbsLost", 3360, QStringLiteral("Lbs. Lost"),
                 QStringLiteral("This is the total weight that you have lost to date."));
    createFigure(lblLbsPerWeek, txtLbsPerWeek, "lblLbsPerWeek", "txtLbsPerWeek", 4560, QStringLiteral("Lbs/Week"),
                 QStringLiteral("This is your current pace (the average weight you will lose in a week)"));
    createFigure(lblLbsLeft, txtLbsLeft, "lblLbsLeft", "txtLbsLeft", 5760, QStringLiteral("Lbs. Left"),
                 QStringLiteral("According to the goal that you have entered, this is the weight that you need "
                                "to lose."));
    createFigure(lblDaysLeft, txtDaysLeft, "lblDaysLeft", "txtDaysLeft", 6960, QStringLiteral("Days Left"),
                 QStringLiteral("This is the projected number of days that you have left to reach your goal."));
    // The last figure, a date, takes the room up to the panel's edge: a locale's short date may be long.
    createFigure(lblProjDate, txtProjDate, "lblProjDate", "txtProjDate", 8100, QStringLiteral("Proj. Date"),
                 QStringLiteral("This is the projected date at which you will reach your goal."), 1260);

    // Created last, so it stacks above the labels in the same area, and its filled background
    // covers them whenever it is visible.
    pnlCrewTitle = panelLabel(this, "pnlCrewTitle", {30, 15, 9330, 660}, QStringLiteral("Trimlog Vexa for Linux"),
                              QFrame::Raised);
    pnlCrewTitle->setAutoFillBackground(true);
    pnlCrewTitle->hide();
}

// Stores the new caption and value labels in the caller's pointers. A width of 0 stands for
// FigureWidth. The value starts empty and stays so until showStats fills it.
void frmMain1::createFigure(QLabel*& caption, QLabel*& value, const char* captionName, const char* valueName,
                            int left, const QString& captionText, const QString& toolTip, int width)
{
    if (width == 0)
        width = FigureWidth;
    caption = panelLabel(this, captionName, {left, CaptionTop, width, FigureHeight}, captionText, QFrame::Raised);
    value = panelLabel(this, valueName, {left, ValueTop, width, FigureHeight}, QString(), QFrame::Sunken);
    caption->setToolTip(toolTip);
    value->setToolTip(toolTip);
}

// The values fill the members by position, so their order here has to follow the order of the
// struct's declaration.
SummaryPanelProfile SummaryPanelProfile::current()
{
    const core::MainState& state = core::mainState();
    return {state.CurrentPersonID, units::OleColor(state.BackColor), core::options().UomDisplay, state.Crew,
            state.CrewLoginMode, state.CrewSponsor};
}

void frmMain1::Form_Load() { Form_Load(core::MainDB(), SummaryPanelProfile::current()); }

// A failed query is logged and the load goes on: the captions still get their colour and units,
// with name and goal left empty.
void frmMain1::Form_Load(platform::Database& db, const SummaryPanelProfile& profile)
{
    if (!bindPeople(db, profile.CurrentPersonID))
        core::LogError(QStringLiteral("frmMain1"), QStringLiteral("Form_Load"), db.lastError().text());
    paintCaptions(profile.BackColor);
    setUnitCaptions(profile.UomDisplay);
    if (profile.CrewSponsor)
        pnlCrewTitle->setText(platform::programTitle());
    if (profile.Crew && !profile.CrewLoginMode)
        showProfileButton();
}

// Returns false only when the query itself fails. A person without a row counts as success and,
// like a failure, leaves name and goal empty, because both cases use a row of two null values.
bool frmMain1::bindPeople(platform::Database& db, const QString& personId)
{
    // Cleared first, so a goal from an earlier load cannot outlast a missing or non-numeric one.
    goal_.reset();
    const auto person = db.query(QStringLiteral("SELECT PersonName, Goal FROM people WHERE PersonID = ?"),
                                 {profileParam(personId)});
    const bool found = person && !person->rows.isEmpty();
    const QVariantList row = found ? person->rows.first() : QVariantList{QVariant(), QVariant()};
    txtPersonName->setText(row.at(0).toString());
    bool isNumber = false;
    const double goal = row.at(1).toDouble(&isNumber);
    // The null test is needed beside isNumber: a null that carries a numeric type can convert to 0
    // successfully and would pass for a goal of 0.
    if (!row.at(1).isNull() && isNumber)
        goal_ = goal;
    // Tests whether a goal is set, not its value, so a stored 0 is still formatted and shown.
    txtGoal->setText(goal_ ? units::formatGeneral(*goal_) : QString());
    return person.has_value();
}

void frmMain1::paintCaptions(units::OleColor color)
{
    for (QLabel* caption : {lblGoal, lblLbsLost, lblLbsPerWeek, lblLbsLeft, lblDaysLeft, lblProjDate}) {
        QPalette palette = caption->palette();
        palette.setColor(QPalette::Window, units::toQColor(color));
        caption->setPalette(palette);
        // Without this a child label would not paint its own Window colour, and the palette change
        // would not be seen.
        caption->setAutoFillBackground(true);
    }
}

// Replaces the pound captions given at creation: with "Kg" they read "Goal (Kg)", "Kg Lost",
// "Kg/Week" and "Kg Left".
void frmMain1::setUnitCaptions(const QString& uomDisplay)
{
    lblGoal->setText(QStringLiteral("Goal (") + uomDisplay + QLatin1Char(')'));
    lblLbsLost->setText(uomDisplay + QStringLiteral(" Lost"));
    lblLbsPerWeek->setText(uomDisplay + QStringLiteral("/Week"));
    lblLbsLeft->setText(uomDisplay + QStringLiteral(" Left"));
}

// Narrows the name to make room: from 15 it is 1770 - 30 = 1740 wide, so it ends at 1755, 15 twips
// before the button. The icon is loaded only while the button has none, so a repeated call does
// not load it again.
void frmMain1::showProfileButton()
{
    // The name ends just before the button.
    txtPersonName->setGeometry(units::twipsToPx(15, 0, ProfilesButtonLeft - 30, 750));
    txtPersonName->setCursor(Qt::PointingHandCursor);
    nameClickable_ = true;
    if (cmdProfiles->icon().isNull())
        cmdProfiles->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    cmdProfiles->show();
    cmdProfiles->raise();
}

// The texts are shown as they come; units and number format must already be settled in stats.
void frmMain1::showStats(const GoalStats& stats)
{
    txtLbsLost->setText(stats.LbsLost);
    txtLbsPerWeek->setText(stats.LbsPerWeek);
    txtLbsLeft->setText(stats.LbsLeft);
    txtDaysLeft->setText(stats.DaysLeft);
    txtProjDate->setText(stats.ProjDate);
}

void frmMain1::cmdProfiles_Click() { Q_EMIT profileSelectionRequested(); }

void frmMain1::txtPersonName_Click()
{
    // The event filter is in place from construction, so this flag is what keeps the name inert
    // until showProfileButton has run.
    if (nameClickable_)
        cmdProfiles_Click();
}

bool frmMain1::eventFilter(QObject* watched, QEvent* event)
{
    // Double clicks on the name and the goal do nothing; a single click on the name may ask for
    // the profile-selection window.
    if (watched == txtPersonName && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        txtPersonName_Click();
    // The click is noticed but not consumed: the base class lets the event go on to the label.
    return QWidget::eventFilter(watched, event);
}

} // namespace calendar
