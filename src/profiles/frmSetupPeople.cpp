// The options window's profile list: the profile grid, the colour schemes and the profile buttons.
#include "profiles/frmSetup.h"

#include "colorbox/OpalColorBox.h"
#include "core/HeldClose.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/SaveError.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "profiles/ProfileGrid.h"
#include "profiles/ProfileSwitch.h"
#include "profiles/frmEditPassword.h"

namespace profiles {
namespace {

constexpr int ColorColumn = 5;

} // namespace

void frmSetup::createPeopleBinding()
{
    datPeople = new platform::DataSource(core::MainDB(), this);
    datPeople->setObjectName(QStringLiteral("datPeople"));
    datPeople->setRecordSource(
        QStringLiteral("SELECT people.* FROM people WHERE (people.PersonID > 0) ORDER BY people.PersonName;"));
    profileGrid_ = new ProfileGrid(grdPeople, ddnGenders, txtTempDate, ProfileGrid::Kind::Options,
                                   QStringLiteral("frmSetup"), this);
    // A profile row that cannot be stored is named by its values when the close asks about it.
    core::nameHeldEntries(this, [grid = profileGrid_] { return grid->pendingEntry(); });
    grdPeople->setDataSource(datPeople);

    using platform::GridColumnProps;
    QList<GridColumnProps> columns{GridColumnProps::make(QStringLiteral("PersonID"), {}, QStringLiteral("PersonID")),
                                   GridColumnProps::make(QStringLiteral("PersonName"), tr("Select a Profile"),
                                                         QStringLiteral("PersonName"), 2600),
                                   GridColumnProps::make(QStringLiteral("Goal"), {}, QStringLiteral("Goal")),
                                   GridColumnProps::make(QStringLiteral("HeightFeet"), {}, QStringLiteral("HeightFeet")),
                                   GridColumnProps::make(QStringLiteral("HeightInches"), {},
                                                         QStringLiteral("HeightInches")),
                                   GridColumnProps::make(QStringLiteral("BackColor"), {}, QStringLiteral("BackColor"))};
    for (GridColumnProps& column : columns)
        column.visible = column.name == QLatin1String("PersonName");
    grdPeopleColors->columns().assign(columns);
    grdPeopleColors->column(1).setLocked(true);
    grdPeopleColors->setDataSource(datPeople);
    grdPeopleColors->events().rowColChange = [this](platform::DataGrid::Bookmark, int) {
        grdPeopleColors_RowColChange();
    };
    // A colour scheme the data file refuses is told as the profile grid's rows are.
    grdPeopleColors->events().error = [this](platform::GridError error, const QString& description) {
        core::ShowRefusedCell(*grdPeopleColors, error, description);
    };
    datPeople->refresh();
    grdPeopleColors_RowColChange();
}

// The row chosen in the colour list is highlighted whole and its colour shown in the box.
void frmSetup::grdPeopleColors_RowColChange()
{
    grdPeopleColors->selBookmarks().removeAll();
    if (grdPeopleColors->bookmark() == 0)
        return;
    grdPeopleColors->selBookmarks().add(grdPeopleColors->bookmark());
    const QVariant color = grdPeopleColors->column(ColorColumn).value();
    if (color.isNull() || !color.isValid())
        return;
    // Showing a row's colour is no edit of it (the box rounds to its nearest cell).
    followingColorRow_ = true;
    cboBackColor->setSelectedColor(color.toInt());
    followingColorRow_ = false;
}

void frmSetup::cboBackColor_Click()
{
    if (followingColorRow_ || datPeople->recordset().recordCount() == 0)
        return;
    grdPeopleColors->column(ColorColumn).setValue(cboBackColor->SelectedColor());
}

void frmSetup::cmdDeleteProfile_Click() { profileGrid_->deleteProfiles(); }

void frmSetup::cmdNewProfile_Click()
{
    core::MainState& state = core::mainState();
    if (datPeople->recordset().recordCount() == 0) {
        state.WizardAddProfile = false;
        state.CurrentPersonID = QStringLiteral("1");
    } else {
        state.WizardAddProfile = true;
    }
    core::pendingHooks().StartWiz(-1);
    state.WizardAddProfile = false;
    reject();
    LoadData(state.CurrentPersonID);
}

void frmSetup::cmdPassword_Click()
{
    frmEditPassword window(this);
    platform::Modal::showModal(window, this);
}

void frmSetup::cmdCrewProfileAdmin_Click() { core::pendingHooks().ShowCrewProfileAdmin(); }

} // namespace profiles
