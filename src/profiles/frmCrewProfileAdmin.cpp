/*
 * Lets an administrator edit the profiles in a grid and set a common colour, the administrator's
 * password and the mode of the next start. The grid works on the people table through datPeople,
 * with ProfileGrid handling its columns, deletions and password storage, while the colour and the
 * administrator's password are written by direct SQL and the mode goes to the settings file.
 * Construction builds the controls and loads them; the first showing then reads the stored mode
 * and sets m_activated, before which a colour change is ignored. A refused write is reported
 * through UserSave, and the colour box or the mode buttons are put back to what is in force.
 */
#include "profiles/frmCrewProfileAdmin.h"

#include "colorbox/OpalColorBox.h"
#include "core/DesktopHelpers.h"
#include "core/Logs.h"
#include "core/UserSave.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/NamedControl.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "core/WindowHelpers.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/DropDown.h"
#include "platform/GridGeometry.h"
#include "platform/Modal.h"
#include "platform/ReaderNames.h"
#include "platform/SettingsKeys.h"
#include "profiles/CrewEdition.h"
#include "profiles/PasswordEntry.h"
#include "profiles/PasswordHash.h"
#include "profiles/ProfileGrid.h"
#include "profiles/ProfileRows.h"
#include "units/Colors.h"
#include "units/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace profiles {
namespace {

// Position of the log-on id among the grid's columns. If the column order changes, this has to
// follow, or the password prompt shows another column's text as the profile id.
constexpr int UserIDColumn = 2;
// Stands for a password in a prompt: the password itself is never shown.
const QString PasswordPlaceholder = QStringLiteral("********");

using core::named;

// Builds the text shown above the entry box. A set password appears as the same eight asterisks
// whatever its length, and a missing one as nothing after the caption.
QString passwordPrompt(const QString& userId, bool hasPassword, const QString& request, const QString& note)
{
    return QStringLiteral("Current Profile ID:    ") + userId + QStringLiteral("\nCurrent Password:   ")
           + (hasPassword ? PasswordPlaceholder : QString()) + QStringLiteral("\n\n") + request
           + QStringLiteral("\n\n") + note;
}

// The mode for the next start; a refusal of the settings file is told. False when refused.
bool saveLoginMode(bool loginMode, const QString& procedure)
{
    // Stores the mode as text, "-1" for login mode and "0" for admin mode. The procedure name
    // identifies the calling handler to UserSave. The running mode in MainState is left alone,
    // which is why the callers speak of a restart.
    core::UserSave save({QStringLiteral("frmCrewProfileAdmin"), procedure});
    return save.storeSettings([loginMode] {
        core::SaveSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                QString::fromLatin1(platform::keys::CrewLoginMode),
                                loginMode ? QStringLiteral("-1") : QStringLiteral("0"));
    });
}

// Room for the shown columns and the password column, which Show Passwords adds, beside the row
// selectors and a vertical scroll bar.
int widthForColumns(platform::DataGrid& grid, int passwordColumn)
{
    // Adds the widths up in twips and converts the sum once, so that rounding does not build up
    // column by column. With shown columns of 1000 and 2000 and a hidden password column of 1500
    // the sum is 4500, the same as after the password column is shown.
    double twips = 0;
    for (int i = 0; i < grid.columns().count(); ++i)
        if (grid.column(i).isVisible() || i == passwordColumn)
            twips += grid.column(i).width();
    const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    return units::twipsToPx(twips) + platform::GridGeometry(grid).selectorWidth() + scrollBar + 2 * grid.frameWidth();
}

} // namespace

// The controls must exist before Form_Load, which fills the colour box and covers the password
// column.
frmCrewProfileAdmin::frmCrewProfileAdmin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCrewProfileAdmin"));
    setWindowTitle(tr("Profile Administrator"));
    buildControls();
    Form_Load();
}

frmCrewProfileAdmin::~frmCrewProfileAdmin() = default;

void frmCrewProfileAdmin::buildControls()
{
    datPeople = named(new platform::DataSource(core::MainDB(), this), "datPeople");
    // The administrator is the row with id 1 and is left out, as are ids below 1. The grid
    // therefore cannot reach the administrator's password; cmdAdminPassword_Click writes it
    // separately.
    datPeople->setRecordSource(
        QStringLiteral("SELECT people.* FROM people WHERE (people.PersonID > 1) ORDER BY people.PersonName;"));
    grdPeople = named(new platform::DataGrid(this), "grdPeople");
    ddnGenders = named(new platform::DropDown(this), "ddnGenders");
    // This drop-down and txtTempDate below are handed to ProfileGrid and belong to no layout; left
    // visible, they would lie over the window's corner when it opens.
    ddnGenders->hide();
    txtTempDate = named(new QLineEdit(this), "txtTempDate");
    txtTempDate->hide();
    // Needs the grid, the drop-down and the date box, so it comes after them, and it comes before
    // the minimum width and coverPasswords, which ask it for the password column.
    profileGrid_ = new ProfileGrid(grdPeople, ddnGenders, txtTempDate, ProfileGrid::Kind::Administrator,
                                   QStringLiteral("frmCrewProfileAdmin"), this);
    grdPeople->setDataSource(datPeople);
    grdPeople->setMinimumSize(widthForColumns(*grdPeople, profileGrid_->passwordColumn()), 200);

    cmdNewProfile = named(new QPushButton(tr("New"), this), "cmdNewProfile");
    cmdNewProfile->setToolTip(tr("Click here to add a new user or profile"));
    cmdDeleteProfile = named(new QPushButton(tr("Delete"), this), "cmdDeleteProfile");
    cmdDeleteProfile->setToolTip(tr("Click here to delete the currently selected profile"));
    cmdPassword = named(new QPushButton(tr("Password..."), this), "cmdPassword");
    chkShowPasswords = named(new QCheckBox(tr(" Show Passwords"), this), "chkShowPasswords");
    cmdClose = named(new QPushButton(tr("&Close"), this), "cmdClose");
    // No default button: a Return elsewhere in the window starts no new profile.
    for (QPushButton* button : {cmdNewProfile, cmdDeleteProfile, cmdPassword, cmdClose})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Current User Profiles:"), this));
    layout->addWidget(grdPeople, 1);
    auto* gridButtons = new QHBoxLayout;
    for (QWidget* control : {static_cast<QWidget*>(cmdNewProfile), static_cast<QWidget*>(cmdDeleteProfile),
                             static_cast<QWidget*>(cmdPassword), static_cast<QWidget*>(chkShowPasswords)})
        gridButtons->addWidget(control);
    gridButtons->addStretch();
    layout->addLayout(gridButtons);
    // Also creates the colour box, the administrator's password button and the two mode buttons,
    // so it has to run before the connections below.
    layout->addWidget(buildAdminOptions());
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(cmdClose);
    layout->addLayout(closeRow);

    // The check box and the radio buttons are connected by clicked, which Qt emits for the user's
    // action but not for setChecked. Showing a stored mode or putting a button back therefore
    // writes nothing; with toggled it would.
    connect(cmdNewProfile, &QPushButton::clicked, this, &frmCrewProfileAdmin::cmdNewProfile_Click);
    connect(cmdDeleteProfile, &QPushButton::clicked, this, &frmCrewProfileAdmin::cmdDeleteProfile_Click);
    connect(cmdPassword, &QPushButton::clicked, this, &frmCrewProfileAdmin::cmdPassword_Click);
    connect(chkShowPasswords, &QCheckBox::clicked, this, &frmCrewProfileAdmin::chkShowPasswords_Click);
    connect(cboBackColor, &OpalColorBox::Click, this, &frmCrewProfileAdmin::cboBackColor_Click);
    connect(cmdAdminPassword, &QPushButton::clicked, this, &frmCrewProfileAdmin::cmdAdminPassword_Click);
    connect(optAdminMode, &QRadioButton::clicked, this, &frmCrewProfileAdmin::optAdminMode_Click);
    connect(optLoginMode, &QRadioButton::clicked, this, &frmCrewProfileAdmin::optLoginMode_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCrewProfileAdmin::cmdClose_Click);
}

// Both mode buttons get the same parent frame, which makes them exclude each other without a
// button group.
QWidget* frmCrewProfileAdmin::buildAdminOptions()
{
    auto* frame = named(new QGroupBox(tr("Other Admin Options:"), this), "fraAdminOptions");
    cboBackColor = named(new OpalColorBox(frame), "cboBackColor");
    cboBackColor->setToolTip(tr("Tip: Shades 1 or 2 of your selected color will likely give the best results."));
    auto* colorNote = new QLabel(tr("Use the selection above to set the color scheme for all profiles."), frame);
    colorNote->setWordWrap(true);
    cmdAdminPassword = named(new QPushButton(tr("&Password..."), frame), "cmdAdminPassword");
    cmdAdminPassword->setAutoDefault(false);
    optAdminMode = named(new QRadioButton(tr("Admin Mode"), frame), "optAdminMode");
    optLoginMode = named(new QRadioButton(tr("Login Mode"), frame), "optLoginMode");
    // Only a starting state: the first showing replaces it with the stored mode.
    optLoginMode->setChecked(true);

    auto* colorCaption = new QLabel(tr("Color Scheme:"), frame);
    // in a frame, a reader would read the box by the frame's title
    platform::nameByCaption(colorCaption, cboBackColor);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(colorCaption, 0, 0);
    grid->addWidget(cboBackColor, 0, 1);
    grid->addWidget(colorNote, 1, 1);
    grid->addWidget(new QLabel(tr("Admin Password:"), frame), 2, 0);
    grid->addWidget(cmdAdminPassword, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Profile Mode:"), frame), 3, 0);
    auto* modes = new QHBoxLayout;
    modes->addWidget(optAdminMode);
    modes->addWidget(optLoginMode);
    modes->addWidget(new QLabel(tr("Change only if necessary."), frame));
    modes->addStretch();
    grid->addLayout(modes, 3, 1);
    return frame;
}

// A step that fails is reported, logged and passed over.
void frmCrewProfileAdmin::Form_Load()
{
    const core::MainState& state = core::mainState();
    // A display of 256 colours or fewer gets the ap8x3 palette, a richer one ap24x3.
    cboBackColor->setPalette(core::GetNumColors() <= 256 ? ap8x3 : ap24x3);
    // Happens while m_activated is still false, so a Click raised by this call would not be taken
    // for the user's choice.
    cboBackColor->setSelectedColor(state.BackColor);
    grdPeople->setBackColor(units::OleColor(state.BackColor));
    // Matches the check box, which starts unticked.
    coverPasswords(true);
    // On a failed read the window stays open, and its other controls can still be used.
    if (!datPeople->refresh()) {
        platform::Modal::messageBox(tr("An error occurred while loading your setup information."),
                                    platform::Buttons::Ok, platform::Icon::Critical, tr("Error Loading Setup Info"));
        core::LogError(QStringLiteral("frmCrewProfileAdmin"), QStringLiteral("Form_Load"),
                       datPeople->lastError().text());
    }
}

void frmCrewProfileAdmin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Sizing, centring and reading the mode belong to the first showing; a later one keeps the
    // window where the user left it.
    if (m_activated)
        return;
    adjustSize();
    core::CenterForm(this);
    Form_Activate();
}

// The mode stored for the next start is shown as it is: showing it writes nothing.
void frmCrewProfileAdmin::Form_Activate()
{
    showStoredMode();
    // Set last, so that nothing done while the window is being set up counts as the user's input.
    m_activated = true;
}

void frmCrewProfileAdmin::showStoredMode()
{
    // Qt refuses to uncheck the checked button of an exclusive pair. With admin mode stored and
    // optLoginMode checked, the first call changes nothing and the second checks optAdminMode,
    // which unchecks the other. Setting both buttons thus gives the right state from either start.
    const bool loginMode = StoredLoginMode();
    optLoginMode->setChecked(loginMode);
    optAdminMode->setChecked(!loginMode);
}

void frmCrewProfileAdmin::cboBackColor_Click()
{
    core::MainState& state = core::mainState();
    const int chosen = cboBackColor->SelectedColor();
    // Skips the choice of the colour already in force. This also ends the handler at once if
    // putting the box back after a refusal raises Click again, since the chosen colour then equals
    // the current one.
    if (!m_activated || chosen == state.BackColor)
        return;
    platform::Database& db = core::MainDB();
    core::UserSave save({QStringLiteral("frmCrewProfileAdmin"), QStringLiteral("cboBackColor_Click")});
    // There is no WHERE clause: the colour goes to every row, including the administrator and
    // profiles that the grid leaves out.
    if (!db.execute(QStringLiteral("UPDATE people SET BackColor = ?;"), {chosen})) {
        save.refuse(db.lastError());
        // The box shows the colours the file holds.
        cboBackColor->setSelectedColor(state.BackColor);
        return;
    }
    // Changed only after the write succeeded, so that the program's state and the data file keep
    // the same colour. The grid's own background is not repainted here.
    state.BackColor = chosen;
    platform::Modal::messageBox(tr("Your color scheme changes will completely take effect the next time you log on."),
                                platform::Buttons::Ok, platform::Icon::Information, tr("Color Scheme Changed."));
}

// Covered, the password column is out of sight and cannot be typed into.
void frmCrewProfileAdmin::coverPasswords(bool covered)
{
    // Hiding and locking go together, so a column out of sight takes no typing. Both are undone
    // when the passwords are uncovered.
    grdPeople->column(profileGrid_->passwordColumn()).setVisible(!covered);
    grdPeople->column(profileGrid_->passwordColumn()).setLocked(covered);
}

// By the time clicked arrives the box has its new state, so a tick just set uncovers the column.
void frmCrewProfileAdmin::chkShowPasswords_Click() { coverPasswords(!chkShowPasswords->isChecked()); }

// The data source is passed by its object name, so this text has to stay equal to the name given
// in buildControls.
void frmCrewProfileAdmin::cmdNewProfile_Click() { core::pendingHooks().AddRec(this, QStringLiteral("datPeople")); }

void frmCrewProfileAdmin::cmdDeleteProfile_Click() { profileGrid_->deleteProfiles(); }

// An answer left empty (or Cancel) keeps the password: the box cannot offer the current one.
void frmCrewProfileAdmin::cmdPassword_Click()
{
    // A bookmark of 0 means that no row is current, so there is no profile whose password could
    // change.
    if (grdPeople->bookmark() == 0)
        return;
    const QString userId = grdPeople->column(UserIDColumn).text();
    // Only whether the value is empty matters here; the value itself does not reach the prompt.
    const bool hasPassword = !grdPeople->column(profileGrid_->passwordColumn()).value().toString().isEmpty();
    const std::optional<QString> answer = askPassword(
        tr("View/Change Password"),
        passwordPrompt(userId, hasPassword,
                       tr("If you would like to change this profile's password, enter the new password in the field "
                          "below and click <OK>."),
                       tr("Note: Passwords can be a maximum of 25 characters and are not case-sensitive.  Please "
                          "keep a record of the new password for this profile.")));
    // The order of the tests matters: the answer may be read only once it is known to exist. Each
    // of the three cases ends before anything in the row is touched.
    if (!answer || answer->isEmpty() || refuseTooLong(*answer))
        return;
    // What is typed in the row goes first, as leaving the row would store it (refused: told by the
    // grid, and kept); then the row holds only the password, which a refusal drops: nothing
    // hidden is left to be stored by a later leave of the row.
    if (!datPeople->writePendingEdits())
        return;
    core::UserSave save({QStringLiteral("frmCrewProfileAdmin"), QStringLiteral("cmdPassword_Click")});
    // Stores into the grid's current row, which is why the bookmark was checked first. A success
    // is not announced.
    if (!profileGrid_->storePassword(*answer)) {
        grdPeople->cancelUpdate();
        save.refuse(datPeople->lastError());
    }
}

void frmCrewProfileAdmin::cmdAdminPassword_Click()
{
    // Id 1 is the administrator. A password that could not be read is treated like an empty one.
    const QString current = storedPassword(1).value_or(QString());
    // The asterisks appear only for a real password: an empty one and one that is still to be set
    // both show as none.
    const std::optional<QString> answer = askPassword(
        tr("Change Administrator Password"),
        passwordPrompt(QString::fromLatin1(AdministratorUserID), !current.isEmpty() && !isPasswordToBeSet(current),
                       tr("If you would like to change the administrator's password, enter the new password in the "
                          "field below and click <OK>."),
                       tr("Note: Passwords can be a maximum of 25 characters and are not case-sensitive.  Please "
                          "keep a record of the new administrator password.")));
    // Turns Cancel into an empty answer, so both end in the message that nothing was changed,
    // whereas cmdPassword_Click returns without a word.
    const QString text = answer.value_or(QString());
    if (refuseTooLong(text))
        return;
    if (text.isEmpty()) {
        platform::Modal::messageBox(tr("The existing administrator password was not changed."), platform::Buttons::Ok,
                                    platform::Icon::Exclamation, tr("Password Not Changed"));
        return;
    }
    // The answer is the password already in use, so nothing is written and no change is announced.
    if (verifyPassword(text, current))
        return;
    platform::Database& db = core::MainDB();
    core::UserSave save({QStringLiteral("frmCrewProfileAdmin"), QStringLiteral("cmdAdminPassword_Click")});
    // Written directly because the grid's query leaves this row out. Only the hash goes to the
    // table, and the confirmation below is reached only if the write succeeded.
    if (!db.execute(QStringLiteral("UPDATE people SET Password = ? WHERE PersonID = 1;"), {hashPassword(text)})) {
        save.refuse(db.lastError());
        return;
    }
    platform::Modal::messageBox(
        tr("The administrator password was changed.  Please keep a record of this password in a safe place."),
        platform::Buttons::Ok, platform::Icon::Information, tr("Administrator Password Changed"));
}

void frmCrewProfileAdmin::optAdminMode_Click()
{
    // Acts only when the button ended up checked, so a direct call with the other mode selected
    // stores nothing.
    if (!optAdminMode->isChecked())
        return;
    if (!saveLoginMode(false, QStringLiteral("optAdminMode_Click"))) {
        // The click has already moved the mark; reading the stored mode again brings the buttons
        // back in line with the settings.
        showStoredMode();
        return;
    }
    // Told only when the running mode differs from the choice. Someone who runs in admin mode,
    // picks login mode and then returns gets no restart message for the return, since the next
    // start will be like this one.
    if (core::mainState().CrewLoginMode)
        platform::Modal::messageBox(
            tr("The new Profile Mode setting will not take effect until the program is restarted."),
            platform::Buttons::Ok, platform::Icon::Information, tr("Profile Mode Changed"));
}

void frmCrewProfileAdmin::optLoginMode_Click()
{
    // The password question comes before the mode is saved, so giving up there leaves the stored
    // mode as it was.
    if (!optLoginMode->isChecked())
        return;
    // Login Mode cannot be left without the administrator's password.
    if (isPasswordToBeSet(storedPassword(1).value_or(QString())) && !AskNewAdministratorPassword()) {
        // Checking the button from code emits no clicked, so optAdminMode_Click does not run and
        // nothing is written.
        optAdminMode->setChecked(true);
        return;
    }
    if (!saveLoginMode(true, QStringLiteral("optLoginMode_Click"))) {
        showStoredMode();
        return;
    }
    // The mirror of the admin case: no message when the program already runs in login mode.
    if (!core::mainState().CrewLoginMode)
        platform::Modal::messageBox(
            tr("The new Profile Mode setting will not take effect until the program is restarted.  Before "
               "continuing, be sure you know your administrator login and password, because you will need this "
               "information to access the Profile Administrator.\n\nIf you do not know your administrator "
               "password, then it is recommended that you choose the 'Admin Mode' setting for now."),
            platform::Buttons::Ok, platform::Icon::Information, tr("Profile Mode Changed"));
}

// The changes made by the handlers are already stored, so closing only ends the dialog.
void frmCrewProfileAdmin::cmdClose_Click() { accept(); }

} // namespace profiles
