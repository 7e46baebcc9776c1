/*
 * Logs a user on to a profile over the main window. OK looks the typed id up in the people table,
 * compares the entry with the stored password hash and, on a match, makes that profile current in
 * the shared MainState, applies the edition's restrictions to the main window, closes the dialog
 * and loads the profile's data. A refused attempt raises a failure count from which the next
 * waiting time of the OK button is worked out. Leaving the dialog without a log-on closes the main
 * window.
 */
#include "profiles/frmCrewPassword.h"

#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/WindowHelpers.h"
#include "platform/Database.h"
#include "platform/Modal.h"
#include "profiles/CrewEdition.h"
#include "profiles/PasswordEchoStyle.h"
#include "profiles/PasswordEntry.h"
#include "profiles/ProfileSwitch.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include <optional>

namespace profiles {
namespace {

struct LogOnRow {
    QString PersonID;
    QString Password; // as stored: a hash; "" for none
};

// The profile with this log-on id, matched without regard to case; of two sharing one, the lower
// id. Nothing for an empty id, an unknown one or a failed read.
std::optional<LogOnRow> profileOfUserID(const QString& userId)
{
    // Trimming only decides whether the entry counts as empty; the query takes the text with its
    // blanks.
    if (userId.trimmed().isEmpty())
        return std::nullopt;
    // Only the typed id is lower-cased and the column is compared as it stands, so UserID has to
    // be stored in lower case or compare without case.
    const auto result =
        core::MainDB().query(QStringLiteral("SELECT PersonID, Password FROM people WHERE UserID = ? "
                                            "ORDER BY PersonID LIMIT 1;"),
                             {userId.toLower()});
    if (!result || result->rows.isEmpty() || result->rows.first().value(0).isNull())
        return std::nullopt;
    const QVariantList& row = result->rows.first();
    return LogOnRow{QString::number(row.value(0).toLongLong()), row.value(1).toString()};
}

constexpr int FirstRetryDelayMs = 1000;
constexpr int LongestRetryDelayMs = 30000;
constexpr int FailuresAtFirstDelay = 3;

} // namespace

// Doubles the delay once for each failure past the third: 1 to 3 failures give 1000 ms, 4 give
// 2000, 5 give 4000, 7 give 16000. With 8 the loop reaches 32000, which the final min cuts to
// 30000. The loop stops once the limit is passed, so a large count cannot overflow delay.
int logOnRetryDelayMs(int failures)
{
    int delay = FirstRetryDelayMs;
    for (int i = FailuresAtFirstDelay; i < failures && delay < LongestRetryDelayMs; ++i)
        delay *= 2;
    return std::min(delay, LongestRetryDelayMs);
}

// The default wait is a single-shot timer with this dialog as its context object, so a timer still
// running when the dialog is destroyed never calls back.
frmCrewPassword::frmCrewPassword(QWidget* mainWindow)
    : QDialog(mainWindow), m_mainWindow(mainWindow),
      m_wait([this](int ms, std::function<void()> done) { QTimer::singleShot(ms, this, std::move(done)); })
{
    setObjectName(QStringLiteral("frmCrewPassword"));
    setWindowTitle(tr("Profile Logon"));
    buildControls();
    txtUserID->clear();
    txtEnteredPassword->clear();
    core::MakeTopMost(this);
}

void frmCrewPassword::buildControls()
{
    lblInstructions = new QLabel(
        tr("Please type your Profile ID, followed by your Password and click <OK> to continue."), this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setTextFormat(Qt::PlainText);
    lblInstructions->setWordWrap(true);
    lblInstructions->setMinimumWidth(300);
    lblUserID = new QLabel(tr("Profile ID:"), this);
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    lblPassword = new QLabel(tr("Password:"), this);
    txtEnteredPassword = new QLineEdit(this);
    txtEnteredPassword->setObjectName(QStringLiteral("txtEnteredPassword"));
    PasswordEchoStyle::applyTo(txtEnteredPassword);
    // Typing replaces the entry, however the box is entered; Enter stays OK's.
    for (QLineEdit* box : {txtUserID, txtEnteredPassword})
        core::installInputRules(box, core::InputRule::SelectAll);

    cmdOK = new QPushButton(tr("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(tr("Accept the password entered and close the window"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(tr("Cancel changes and close the window"));
    connect(cmdOK, &QPushButton::clicked, this, &frmCrewPassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCrewPassword::cmdCancel_Click);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblInstructions, 0, 0, 1, 2);
    grid->addWidget(lblUserID, 1, 0);
    grid->addWidget(txtUserID, 1, 1);
    grid->addWidget(lblPassword, 2, 0);
    grid->addWidget(txtEnteredPassword, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
}

void frmCrewPassword::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    adjustSize();
    core::CenterForm(this);
    txtUserID->setFocus();
}

void frmCrewPassword::cmdOK_Click()
{
    // A disabled button emits no click, but this slot is public and can be called directly; the
    // test keeps the retry delay in force for such calls too.
    if (!cmdOK->isEnabled())
        return;
    const std::optional<LogOnRow> profile = profileOfUserID(txtUserID->text());
    // This case has to come before the password test, because the text in the password box is not
    // looked at here. The log-on goes ahead only when a new administrator password was set;
    // otherwise the dialog stays open and no failure is counted.
    if (profile && administratorPasswordToBeSet(profile->PersonID, profile->Password)) {
        if (AskNewAdministratorPassword())
            logOn(profile->PersonID);
        return;
    }
    const QString entered = txtEnteredPassword->text();
    if (!profile || !passwordMatches(entered, profile->Password)) {
        refuseLogOn();
        return;
    }
    // Reached only after a match, the one point where the typed text is known to belong to the
    // stored hash.
    RefreshPasswordHash(profile->PersonID, entered, profile->Password);
    logOn(profile->PersonID);
}

// One answer for an unknown id and a wrong password, so that the window tells nobody which ids
// exist.
void frmCrewPassword::refuseLogOn()
{
    // Counted before holdRetry, which works out the delay from this number. The count is not reset
    // while the dialog lives.
    ++m_failures;
    platform::Modal::messageBox(tr("The profile ID or password is not correct."), platform::Buttons::Ok,
                                platform::Icon::Critical, tr("Profile Logon"));
    txtEnteredPassword->clear();
    txtEnteredPassword->setFocus();
    holdRetry();
}

// OK waits a while after a failure; the window stays responsive and Cancel still ends.
void frmCrewPassword::holdRetry()
{
    // Disabling the default button also stops Enter from starting another attempt.
    cmdOK->setEnabled(false);
    // The wait can be replaced through setRetryWait and may then outlast the dialog; the guarded
    // pointer turns null in that case and the callback does nothing.
    QPointer<frmCrewPassword> self(this);
    m_wait(logOnRetryDelayMs(m_failures), [self] {
        if (self)
            self->cmdOK->setEnabled(true);
    });
}

// The profile becomes current with the calendar as its working window and its own commands.
void frmCrewPassword::logOn(const QString& personId)
{
    core::MainState& state = core::mainState();
    state.CurrentPersonID = personId;
    state.LastPersonID = personId;
    state.CurrentFormName = QStringLiteral("frmData");
    if (m_mainWindow) {
        ApplyCrewRestrictions(QStringLiteral("frmMDI"), m_mainWindow);
        ApplyCrewRestrictions(QStringLiteral("frmMain"), m_mainWindow->findChild<QWidget*>(QStringLiteral("frmMain")));
    }
    // Set before the dialog closes, so that a reject arriving during the event processing below
    // does not close the main window.
    m_loggedOn = true;
    txtEnteredPassword->clear();
    accept();
    // Handles the pending events, the hiding of the dialog among them, before LoadData starts its
    // work.
    QCoreApplication::processEvents();
    LoadData(personId);
    if (m_mainWindow) {
        if (auto* title = m_mainWindow->findChild<QWidget*>(QStringLiteral("pnlCrewTitle")))
            title->hide();
    }
}

void frmCrewPassword::cmdCancel_Click() { reject(); }

// Without a log-on there is nothing the main window may show: the program ends.
void frmCrewPassword::reject()
{
    // The dialog is hidden first; the main window is closed only if no log-on succeeded.
    QDialog::reject();
    if (!m_loggedOn && m_mainWindow)
        m_mainWindow->close();
}

} // namespace profiles
