/*
 * Offers the profiles in a read-only grid and loads the one chosen. The single open window is kept
 * in a guarded pointer, which showWindow reuses and closeEvent clears before the window deletes
 * itself. The first showing looks for the current profile's row; from then on row changes in the
 * grid keep m_rowChosen and the highlight up to date. OK and a double click close the window and
 * pass the chosen id to LoadData, while Add/Edit closes it, calls up the profile administration
 * and then opens a new window.
 */
#include "profiles/frmCrewSelectProfile.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "profiles/ProfileIds.h"
#include "profiles/ProfileSwitch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace profiles {
namespace {

// Both queries leave out id 1. This one takes only the ids above it, whereas WithSamples also lets
// in ids below 1, such as 0 or negative ones.
const QString WithoutSamples =
    QStringLiteral("SELECT people.* FROM people WHERE (people.PersonID > 1) ORDER BY people.PersonName;");
const QString WithSamples =
    QStringLiteral("SELECT people.* FROM people WHERE (people.PersonID <> 1) ORDER BY people.PersonName;");

// Holds the one open window. The pointer turns null by itself if the window is destroyed in
// another way, for instance together with its parent.
QPointer<frmCrewSelectProfile>& openWindow()
{
    static QPointer<frmCrewSelectProfile> window;
    return window;
}

} // namespace

// Qt::Window makes this a window of its own although it has a parent, which still owns it.
frmCrewSelectProfile::frmCrewSelectProfile(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmCrewSelectProfile"));
    setWindowTitle(tr("Select a Profile"));
    buildControls();
    datPeople->setRecordSource(WithoutSamples);
    datPeople->refresh();
    core::MakeTopMost(this);
}

frmCrewSelectProfile* frmCrewSelectProfile::showWindow(QWidget* owner)
{
    QPointer<frmCrewSelectProfile>& window = openWindow();
    // The owner matters only when a window is created; one that is already open keeps its parent
    // and is just brought to the front.
    if (!window)
        window = new frmCrewSelectProfile(owner);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void frmCrewSelectProfile::buildControls()
{
    datPeople = new platform::DataSource(core::MainDB(), this);
    datPeople->setObjectName(QStringLiteral("datPeople"));
    grdPeople = new platform::DataGrid(this);
    grdPeople->setObjectName(QStringLiteral("grdPeople"));
    grdPeople->setAccessibleName(tr("Profiles"));
    grdPeople->setMinimumSize(260, 200);
    grdPeople->setAllowUpdate(false);
    createColumns();
    grdPeople->setDataSource(datPeople);
    grdPeople->events().rowColChange = [this](platform::DataGrid::Bookmark, int) {
        // Until the first showing is complete, row changes come from loading and from the search
        // in Form_Activate. Taking them as choices would let OK load a profile nobody picked.
        if (!m_activated)
            return;
        m_rowChosen = grdPeople->bookmark() != 0;
        highlightCurrentRow();
    };
    grdPeople->events().dblClick = [this] { cmdOK_Click(); };

    auto* lblSamples = new QLabel(tr("Sample Profiles"), this);
    chkShowSamples = new QCheckBox(tr(" Show"), this);
    chkShowSamples->setObjectName(QStringLiteral("chkShowSamples"));
    cmdOK = new QPushButton(tr("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(tr("Cancel changes and close the window"));
    cmdEdit = new QPushButton(tr("&Add/Edit"), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    connect(chkShowSamples, &QCheckBox::clicked, this, &frmCrewSelectProfile::chkShowSamples_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCrewSelectProfile::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCrewSelectProfile::cmdCancel_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmCrewSelectProfile::cmdEdit_Click);

    auto* grid = new QGridLayout(this);
    grid->addWidget(grdPeople, 0, 0, 1, 3);
    grid->addWidget(lblSamples, 1, 0);
    grid->addWidget(chkShowSamples, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEdit);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 3);
}

void frmCrewSelectProfile::createColumns()
{
    using platform::GridColumnProps;
    // PersonID has to stay the first column: the search in Form_Activate and cmdOK_Click read the
    // id from column 0, though only the name is shown.
    QList<GridColumnProps> columns{
        GridColumnProps::make(QStringLiteral("PersonID"), {}, QStringLiteral("PersonID")),
        GridColumnProps::make(QStringLiteral("PersonName"), tr("Select a Profile"), QStringLiteral("PersonName"), 3600),
        GridColumnProps::make(QStringLiteral("Goal"), {}, QStringLiteral("Goal")),
        GridColumnProps::make(QStringLiteral("HeightFeet"), tr("Height (ft.)"), QStringLiteral("HeightFeet")),
        GridColumnProps::make(QStringLiteral("HeightInches"), tr("Height (in.)"), QStringLiteral("HeightInches")),
        GridColumnProps::make(QStringLiteral("BackColor"), {}, QStringLiteral("BackColor"))};
    for (GridColumnProps& column : columns)
        column.visible = column.name == QLatin1String("PersonName");
    grdPeople->columns().assign(columns);
}

void frmCrewSelectProfile::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Forgotten at once, because deleteLater only schedules the deletion. Otherwise a showWindow
    // call right after close, as in cmdEdit_Click, would bring back a window about to be deleted.
    if (openWindow() == this)
        openWindow() = nullptr;
    deleteLater();
}

void frmCrewSelectProfile::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_activated)
        return;
    adjustSize();
    core::CenterForm(this);
    Form_Activate();
}

// The loaded profile's row is found and highlighted; without it no row is chosen.
void frmCrewSelectProfile::Form_Activate()
{
    // Ids are compared as numbers, so the text form held in MainState does not have to match the
    // grid's value.
    const double current = personIdValue(core::mainState().CurrentPersonID);
    m_rowChosen = false;
    // The search moves the grid's current row. Without a match the row stays where the search
    // ended, but m_rowChosen remains false and OK loads nothing.
    if (grdPeople->moveFirst()) {
        do {
            if (grdPeople->column(0).value().toDouble() == current) {
                m_rowChosen = true;
                break;
            }
        } while (grdPeople->moveNext());
    }
    grdPeople->selBookmarks().removeAll();
    if (m_rowChosen)
        highlightCurrentRow();
    // Set after the search, whose row changes must not count as the user's.
    m_activated = true;
}

void frmCrewSelectProfile::highlightCurrentRow()
{
    // Clearing first keeps the highlight to a single row; a bookmark of 0 leaves none.
    grdPeople->selBookmarks().removeAll();
    if (grdPeople->bookmark() != 0)
        grdPeople->selBookmarks().add(grdPeople->bookmark());
}

void frmCrewSelectProfile::chkShowSamples_Click()
{
    // The new query takes effect with the refresh, and the grid is redrawn after that. Only then
    // is its bookmark asked whether there is a row to choose.
    datPeople->setRecordSource(chkShowSamples->isChecked() ? WithSamples : WithoutSamples);
    datPeople->refresh();
    grdPeople->refreshView();
    // The list starts again at its first row, which OK would load.
    m_rowChosen = grdPeople->bookmark() != 0;
}

// With no row chosen there is no profile to load; the window just closes.
void frmCrewSelectProfile::cmdOK_Click()
{
    // Copied before close, which schedules this window's deletion; LoadData then works from the
    // local text and needs nothing of the window.
    const QString personId = m_rowChosen ? grdPeople->column(0).value().toString() : QString();
    close();
    if (!personId.isEmpty())
        LoadData(personId);
}

void frmCrewSelectProfile::cmdCancel_Click() { close(); }

void frmCrewSelectProfile::cmdEdit_Click()
{
    // Read before close for the same reason: the window may be gone once the administration
    // returns. The window opened at the end is a new one that reads the list afresh, so it starts
    // without samples.
    QWidget* owner = parentWidget();
    close();
    core::pendingHooks().ShowCrewProfileAdmin();
    showWindow(owner);
}

} // namespace profiles
