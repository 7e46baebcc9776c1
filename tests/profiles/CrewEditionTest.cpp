// The multi-profile edition: its switches, the administrator profile made at start-up, the
// restrictions on ordinary profiles and the administrator's window.
#include <gtest/gtest.h>

#include "ProfilesFixture.h"
#include "colorbox/OpalColorBox.h"
#include "core/MainState.h"
#include "core/Registry.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/FileOps.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "profiles/AdministratorProfile.h"
#include "profiles/CrewEdition.h"
#include "profiles/PasswordEntry.h"
#include "profiles/PasswordHash.h"
#include "support/HostileInput.h"
#include "profiles/frmCrewPassword.h"
#include "profiles/frmCrewProfileAdmin.h"
#include "platform/GridGeometry.h"
#include "profiles/frmCrewSelectProfile.h"
#include "profiles/frmPassword.h"
#include "support/FixedClock.h"
#include "support/Responder.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using platform::Answer;
using testprofiles::hashOf;
using tests::ModalRecord;
using tests::Responder;
namespace keys = platform::keys;

namespace {

using testprofiles::storedSetting;

// Changes the stored setting and leaves core::mainState() as it is, so a test can hold a stored
// mode that differs from the running one.
void store(const char* name, const QString& value)
{
    core::SaveSettingString(QString::fromLatin1(keys::ProgramKey), QString::fromLatin1(name), value);
}

// Sends a real press and release, which a disabled button ignores. The log-on tests rely on this
// to show that OK does nothing while it waits.
void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The edition is switched on in memory, and the sample profiles stand as they do before the first
// start with it. Tests call EnsureAdministratorProfile themselves, or derive from
// CrewProfilesTest, which does so for them.
class CrewTest : public testprofiles::ProfilesTest {
protected:
    void SetUp() override
    {
        ProfilesTest::SetUp();
        core::mainState().Crew = true;
        // As a data file from before the edition: the samples without log-on ids.
        exec("UPDATE people SET UserID = NULL WHERE PersonID < 0;");
    }

    // As a member it is in force before SetUp begins, so the date start-up writes for the
    // administrator's first weight can be compared exactly.
    testsupport::FixedClock clock{QDate(2024, 3, 15)};
};

} // namespace

// Switches ---------------------------------------------------------------------------------------

TEST_F(CrewTest, EachSwitchIsOnOnlyForExactlyMinusOne)
{
    // An empty optional removes the setting altogether, while a null QString is stored as a value;
    // both have to read as off.
    struct Case {
        std::optional<QString> value;
        bool on;
    };
    const Case cases[] = {{QStringLiteral("-1"), true}, {QStringLiteral("1"), false}, {QStringLiteral("True"), false},
                          {QStringLiteral(" -1"), false}, {QStringLiteral("-1 "), false}, {QStringLiteral("0"), false},
                          {QString(), false}, {std::nullopt, false}};
    // Three switches with eight values each make 24 readings. All three are set to on before each
    // one, so nothing is left over from the reading before.
    for (const char* name : {keys::Crew, keys::CrewLoginMode, keys::CrewSponsor}) {
        for (const Case& c : cases) {
            // The other two on, so that each switch is seen to be read on its own.
            for (const char* other : {keys::Crew, keys::CrewLoginMode, keys::CrewSponsor})
                store(other, QStringLiteral("-1"));
            if (c.value)
                store(name, *c.value);
            else
                platform::Settings::remove(QString::fromLatin1(keys::ProgramKey), QString::fromLatin1(name));
            profiles::ReadCrewSettings();
            const core::MainState& state = core::mainState();
            // These comparisons are of pointers, not of text. They hold because name was taken
            // from the same constants in the loop above.
            const bool read = name == keys::Crew ? state.Crew
                              : name == keys::CrewLoginMode ? state.CrewLoginMode
                                                            : state.CrewSponsor;
            EXPECT_EQ(read, c.on) << name << " = \"" << qPrintable(c.value.value_or("(missing)")) << "\"";
            const int on = int(state.Crew) + int(state.CrewLoginMode) + int(state.CrewSponsor);
            EXPECT_EQ(on, c.on ? 3 : 2) << "the other two stay on";
        }
    }
}

// The administrator profile ------------------------------------------------------------------------

TEST_F(CrewTest, FirstStartMovesProfileOneAndCreatesTheAdministrator)
{
    // Ids 1 and 4 are taken, and profile 1 is expected at 5: one above the highest id, not the
    // first gap at 2. The password, colour and weight give it something to lose on the way.
    addProfile(1, "Ann", hashOf("annpw"), 255, 30);
    addProfile(4, "Dan");
    exec("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2024-01-02', 150, 0);");

    // An empty optional means success; a failure would come back as a StartupError.
    EXPECT_FALSE(profiles::EnsureAdministratorProfile().has_value());

    EXPECT_EQ(scalar("SELECT PersonName FROM people WHERE PersonID = 5;").toString(), "Ann");
    EXPECT_EQ(scalar("SELECT BackColor FROM people WHERE PersonID = 5;").toInt(), 255);
    EXPECT_TRUE(profiles::verifyPassword("annpw", scalar("SELECT Password FROM people WHERE PersonID = 5;").toString()));
    EXPECT_EQ(scalar("SELECT ThisWeight FROM weight_loss WHERE PersonID = 5;").toDouble(), 150)
        << "Ann's journal goes with her";

    const QList<QVariantList> admin =
        rows("SELECT PersonName, GenderID, UserID, Goal, GoalMethodID, GoalMethodLbsWeek, GoalMethodDate, BirthDate, "
             "HeightFeet, HeightInches, BackColor, Password FROM people WHERE PersonID = 1;");
    // A fatal check, because first() on an empty list is undefined. The indexes below follow the
    // SELECT list, from a[0] for PersonName to a[11] for Password, so a column added in the middle
    // shifts the rest.
    ASSERT_EQ(admin.size(), 1);
    const QVariantList& a = admin.first();
    EXPECT_EQ(a[0].toString(), "Administrator");
    EXPECT_EQ(a[1].toInt(), 2);
    EXPECT_EQ(a[2].toString(), "admin");
    EXPECT_EQ(a[3].toDouble(), 120);
    EXPECT_EQ(a[4].toInt(), 2);
    EXPECT_EQ(a[5].toDouble(), 2);
    EXPECT_EQ(a[6].toDate(), QDate(2002, 1, 1));
    EXPECT_EQ(a[7].toDate(), QDate(1970, 1, 1));
    EXPECT_EQ(a[8].toInt(), 5);
    EXPECT_EQ(a[9].toDouble(), 3);
    EXPECT_EQ(a[10].toInt(), 0xFFE0C0);
    // The Password column holds a marker in place of a hash. The window and log-on tests compare
    // against the same marker to see that no password has been set yet.
    EXPECT_EQ(a[11].toString(), profiles::passwordToBeSet()) << "no password is built in";
    EXPECT_TRUE(storedSetting(keys::CrewAdminPassword).isEmpty());

    // One opening weight is written, dated by the fixed clock. It equals the goal of 120, so the
    // loss starts at 0.
    EXPECT_EQ(rows("SELECT ThisDate, ThisWeight, ThisLoss FROM weight_loss WHERE PersonID = 1;"),
              (QList<QVariantList>{{QDate(2024, 3, 15), 120.0, 0.0}}));
    // The numbering runs upwards from the lower id: -2 becomes sample1 and -1 becomes sample2, so
    // the digit is not the id without its sign.
    EXPECT_EQ(scalar("SELECT UserID FROM people WHERE PersonID = -2;").toString(), "sample1");
    EXPECT_EQ(scalar("SELECT UserID FROM people WHERE PersonID = -1;").toString(), "sample2");
}

TEST_F(CrewTest, AnExistingAdministratorOrAnEditionSwitchedOffChangesNothing)
{
    // It is the log-on id that makes profile 1 the administrator, here one other than the usual
    // "admin". With it the profile is neither moved nor renamed, and the count stays at 3: the two
    // samples and this one.
    addProfile(1, "Whoever");
    exec("UPDATE people SET UserID = 'boss' WHERE PersonID = 1;");
    EXPECT_FALSE(profiles::EnsureAdministratorProfile().has_value());
    EXPECT_EQ(scalar("SELECT Count(*) FROM people;").toInt(), 3);
    EXPECT_EQ(scalar("SELECT PersonName FROM people WHERE PersonID = 1;").toString(), "Whoever");

    // The second half takes profile 1 away and switches the edition off. No administrator is made,
    // and the samples do not get log-on ids either.
    exec("DELETE FROM people WHERE PersonID = 1;");
    core::mainState().Crew = false;
    EXPECT_FALSE(profiles::EnsureAdministratorProfile().has_value());
    EXPECT_EQ(scalar("SELECT Count(*) FROM people WHERE PersonID = 1;").toInt(), 0);
    EXPECT_TRUE(scalar("SELECT UserID FROM people WHERE PersonID = -2;").isNull());
}

// A profile 1 without a name would otherwise block the administrator at every start.
TEST_F(CrewTest, AProfileOneWithoutANameMakesRoomToo)
{
    // The row has neither a name nor a log-on id. The highest id in use is 1, as those of the
    // samples are negative, so it moves to 2.
    exec("INSERT INTO people (PersonID) VALUES (1);");
    EXPECT_FALSE(profiles::EnsureAdministratorProfile().has_value());
    EXPECT_EQ(scalar("SELECT Count(*) FROM people WHERE PersonID = 2 AND PersonName IS NULL;").toInt(), 1);
    EXPECT_EQ(scalar("SELECT UserID FROM people WHERE PersonID = 1;").toString(), "admin");
}

// The trigger leaves the people table writable but refuses the administrator's opening weight.
// Whatever start-up wrote by then, be it the moved profile, the new administrator or the ids of
// the samples, has to be undone with it; the last three checks look for each of these.
TEST_F(CrewTest, AFailedStepLeavesTheDataFileAsItWas)
{
    addProfile(1, "Ann");
    exec("CREATE TRIGGER refuse BEFORE INSERT ON weight_loss BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");

    const std::optional<core::StartupError> error = profiles::EnsureAdministratorProfile();
    // Ends the test here when no error came back, since the lines below dereference the optional.
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->description.contains("disk says no")) << qPrintable(error->description);
    EXPECT_NE(error->number, 0);
    EXPECT_EQ(scalar("SELECT PersonName FROM people WHERE PersonID = 1;").toString(), "Ann");
    EXPECT_EQ(scalar("SELECT Count(*) FROM people;").toInt(), 3);
    EXPECT_TRUE(scalar("SELECT UserID FROM people WHERE PersonID = -1;").isNull());
}

// The installation leaves the password as plain text in a setting. Start-up gives the
// administrator a hash of it and puts a hash in the setting too, so the setting is replaced and
// not emptied. Passwords match in any case of letters, which is why the checks spell it
// differently from the stored text.
TEST_F(CrewTest, TheInstallationMaySetTheFirstAdministratorPassword)
{
    store(keys::CrewAdminPassword, "Tide42");
    EXPECT_FALSE(profiles::EnsureAdministratorProfile().has_value());
    const QString hash = scalar("SELECT Password FROM people WHERE PersonID = 1;").toString();
    EXPECT_TRUE(profiles::verifyPassword("tide42", hash));
    // With a password from the installation, the retired default must not open the profile as
    // well.
    EXPECT_FALSE(profiles::verifyPassword("kelp5roan", hash));
    EXPECT_FALSE(storedSetting(keys::CrewAdminPassword).contains("Tide42")) << "the setting no longer holds it in the clear";
    EXPECT_TRUE(profiles::verifyPassword("TIDE42", storedSetting(keys::CrewAdminPassword)));
}

// Restrictions -------------------------------------------------------------------------------------

namespace {

// A window with one control of each name, as the restricted windows carry them.
std::unique_ptr<QWidget> windowWith(const QStringList& names)
{
    // Plain buttons stand in for every control, the check box included, because the restrictions
    // find controls by object name. The window owns them, so they go when the returned pointer
    // does.
    auto window = std::make_unique<QWidget>();
    for (const QString& name : names)
        (new QPushButton(name, window.get()))->setObjectName(name);
    // Qt reports a child as not visible until its window is shown. Without this line the checks on
    // visibility would fail even where nothing is restricted.
    window->show();
    return window;
}

// byVisibility tells how the restriction shows: true where the control is hidden, false where it
// stays in view but is disabled.
struct Restriction {
    const char* form;
    QStringList controls;
    bool byVisibility;
};

const Restriction restrictions[] = {
    {"frmDiary", {"cmdMealSetup", "cmdExerciseSetup", "chkBodyFat"}, false},
    {"frmPlanner", {"cmdMealSetup", "cmdExerciseSetup"}, false},
    {"frmLinks", {"cmdEdit", "cmdDisclaimer"}, true},
    {"frmAddActivity", {"cmdNewActivity"}, false},
    {"frmAddMeal", {"cmdNewMeal"}, false},
};

// The name must belong to a control of the window, as the result of the search is used without a
// check for null.
bool allowed(QWidget& window, const QString& name, bool byVisibility)
{
    auto* control = window.findChild<QWidget*>(name);
    return byVisibility ? control->isVisible() : control->isEnabled();
}

} // namespace

TEST_F(CrewTest, LoginModeTakesTheEditorsFromOrdinaryProfilesOnly)
{
    core::MainState& state = core::mainState();
    state.CrewLoginMode = true;
    for (const Restriction& r : restrictions) {
        // A sample, nobody logged on, an ordinary profile and the administrator. No profile 7 is
        // added to the data file, so the outcome rests on the id in the state and not on a row in
        // people.
        for (const char* person : {"-2", "0", "7", "1"}) {
            state.CurrentPersonID = person;
            // Each person gets a new window, because a control disabled for one would still be
            // disabled for the next.
            auto window = windowWith(r.controls);
            profiles::ApplyCrewRestrictions(r.form, window.get());
            const bool admin = QLatin1String(person) == QLatin1String("1");
            for (const QString& name : r.controls)
                EXPECT_EQ(allowed(*window, name, r.byVisibility), admin) << r.form << " " << qPrintable(name)
                                                                         << " for " << person;
        }
    }
}

// First, all the restricted windows are opened by an ordinary profile with the mode off. Then the
// mode is on, but the window's name is not in the table: a control that shares a restricted name
// stays enabled, so both names have to match.
TEST_F(CrewTest, OutsideLoginModeNothingIsTouched)
{
    core::MainState& state = core::mainState();
    state.CrewLoginMode = false;
    state.CurrentPersonID = "7";
    for (const Restriction& r : restrictions) {
        auto window = windowWith(r.controls);
        profiles::ApplyCrewRestrictions(r.form, window.get());
        for (const QString& name : r.controls)
            EXPECT_TRUE(allowed(*window, name, r.byVisibility)) << r.form << " " << qPrintable(name);
    }
    state.CrewLoginMode = true;
    auto other = windowWith({"cmdMealSetup"});
    profiles::ApplyCrewRestrictions("frmSetupFoods", other.get());
    EXPECT_TRUE(allowed(*other, "cmdMealSetup", false)) << "another window's name does nothing";
}

// The profile administrator window ----------------------------------------------------------------

namespace {

// The administrator, Zed with a password and Amy without one.
class CrewProfilesTest : public CrewTest {
protected:
    // The administrator is made first, while no profile 1 exists, so nothing has to move. Its
    // password is still to be set. The two profiles are added with the later name on the lower id,
    // so a list sorted by id would be told from one sorted by name.
    void SetUp() override
    {
        CrewTest::SetUp();
        ASSERT_FALSE(profiles::EnsureAdministratorProfile().has_value());
        addProfile(5, "Zed", hashOf("zedpw"));
        addProfile(6, "Amy");
        exec("UPDATE people SET UserID = 'amy' WHERE PersonID = 6;");
    }
};

// The names a window's binding lists, in its order.
QStringList listedNames(platform::DataSource& people)
{
    // Reads the rows of the data source rather than the cells of the grid, so the result does not
    // depend on scrolling or on which columns are visible.
    QStringList names;
    platform::Recordset& rows = people.recordset();
    for (int row = 0; row < rows.recordCount(); ++row)
        names << rows.valueAt(row, rows.fieldIndex("PersonName")).toString();
    return names;
}

// Adds a logged-on administrator, a colour in memory equal to the one in the administrator's row,
// and Admin Mode as the stored choice. A test that needs another mode or a set password changes
// these before open().
class AdminWindowTest : public CrewProfilesTest {
protected:
    void SetUp() override
    {
        CrewProfilesTest::SetUp();
        core::mainState().BackColor = 0xFFE0C0;
        core::mainState().CurrentPersonID = "1";
        store(keys::CrewLoginMode, "0");
    }

    // The window takes the mode options from the stored setting as it opens, so settings and rows
    // have to be in place before this call.
    std::unique_ptr<profiles::frmCrewProfileAdmin> open()
    {
        auto window = std::make_unique<profiles::frmCrewProfileAdmin>();
        window->show();
        return window;
    }
};

} // namespace

TEST_F(AdminWindowTest, ListsEveryProfileButTheAdministratorWithPasswordsCovered)
{
    Responder responder;
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Profile Administrator");
    EXPECT_EQ(listedNames(*w->datPeople), (QStringList{"Amy", "Zed"}));
    // The password column is hidden and locked together, so a covered password cannot be edited
    // either. The check box switches both, and a second click puts both back.
    platform::GridColumn& password = w->grdPeople->column(8);
    EXPECT_FALSE(password.isVisible());
    EXPECT_TRUE(password.isLocked());

    click(w->chkShowPasswords);
    EXPECT_TRUE(password.isVisible());
    EXPECT_FALSE(password.isLocked());
    // The last row is the profile with a password. The first one has none, so its empty cell would
    // say nothing about the mask.
    w->grdPeople->moveLast();
    EXPECT_FALSE(password.text().contains("pbkdf2")) << "a set password shows as a mask";
    EXPECT_FALSE(password.text().isEmpty());

    click(w->chkShowPasswords);
    EXPECT_FALSE(password.isVisible());
    EXPECT_TRUE(password.isLocked());
}

TEST_F(AdminWindowTest, ShownPasswordsFitBesideTheOtherColumns)
{
    Responder responder;
    auto w = open();
    click(w->chkShowPasswords);
    // Lets the grid lay itself out with the column it has just gained before its position is
    // measured.
    QCoreApplication::processEvents();
    const platform::GridGeometry geometry(*w->grdPeople);
    const std::optional<platform::GridGeometry::Span> password = geometry.span(8);
    // A column without a place in the view yields no span, and the next line dereferences it.
    ASSERT_TRUE(password.has_value());
    // The right edge is the start plus the width: a column at 500 that is 100 wide needs a
    // viewport of at least 600.
    EXPECT_LE(password->x + password->width, w->grdPeople->viewport()->width())
        << "the password column ends inside the grid";
}

// Opening shows the mode stored for the next start, a pending change included, and writes nothing.
TEST_F(AdminWindowTest, OpeningShowsTheStoredModeAndWritesNothing)
{
    const struct {
        const char* storedMode;
        bool loginShown;
    } cases[] = {{"-1", true}, {"0", false}};
    for (const auto& c : cases) {
        store(keys::CrewLoginMode, c.storedMode); // chosen in this run, not yet in force
        // Taken before the window opens, so a colour written to any profile while opening shows as
        // a difference.
        const QList<QVariantList> colours = rows("SELECT PersonID, BackColor FROM people ORDER BY PersonID;");
        Responder responder;
        auto w = open();
        EXPECT_EQ(w->optLoginMode->isChecked(), c.loginShown) << c.storedMode;
        EXPECT_EQ(w->optAdminMode->isChecked(), !c.loginShown) << c.storedMode;
        EXPECT_EQ(storedSetting(keys::CrewLoginMode), c.storedMode) << "the pending choice is kept";
        // Setting the options while opening must not count as the user's choice: that would bring
        // up a box or store a mode.
        EXPECT_TRUE(responder.records().isEmpty());
        EXPECT_EQ(rows("SELECT PersonID, BackColor FROM people ORDER BY PersonID;"), colours);
    }
}

// The running mode and the stored one both start as Login Mode. A click on Admin Mode writes the
// setting at once but leaves the state in memory alone, and this difference is what the box tells
// the user about.
TEST_F(AdminWindowTest, InLoginModeOpeningChangesNothingAndAdminModeSaysItWaitsForARestart)
{
    core::mainState().CrewLoginMode = true;
    store(keys::CrewLoginMode, "-1");
    Responder responder;
    auto w = open();
    EXPECT_TRUE(w->optLoginMode->isChecked());
    EXPECT_EQ(storedSetting(keys::CrewLoginMode), "-1");

    // The answer is lined up before the click, because the box opens and is answered while the
    // click is still being handled.
    responder.expectBox("Profile Mode Changed", Answer::Ok);
    click(w->optAdminMode);
    EXPECT_EQ(storedSetting(keys::CrewLoginMode), "0");
    EXPECT_EQ(responder.records().last().text,
              "The new Profile Mode setting will not take effect until the program is restarted.");
    EXPECT_TRUE(core::mainState().CrewLoginMode) << "the running mode stays";
}

TEST_F(AdminWindowTest, ChoosingLoginModeWarnsAboutTheAdministratorPassword)
{
    // A password has to be set first; without one the window would ask for it, as
    // LoginModeAsksForTheAdministratorsFirstPassword shows.
    exec("UPDATE people SET Password = ? WHERE PersonID = 1;", {hashOf("harbour3")});
    Responder responder;
    auto w = open();
    responder.expectBox("Profile Mode Changed", Answer::Ok);
    click(w->optLoginMode);
    EXPECT_EQ(storedSetting(keys::CrewLoginMode), "-1");
    const ModalRecord box = responder.records().last();
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_TRUE(box.text.endsWith("If you do not know your administrator password, then it is recommended that you "
                                  "choose the 'Admin Mode' setting for now."));
    // The stored mode now equals the running one again, so there is no restart to wait for and the
    // count of boxes stays at 1.
    click(w->optAdminMode);
    EXPECT_EQ(storedSetting(keys::CrewLoginMode), "0");
    EXPECT_EQ(responder.records().size(), 1) << "back to Admin Mode in Admin Mode says nothing";
}

// Login Mode cannot be chosen while the administrator has no password: it is asked first.
TEST_F(AdminWindowTest, LoginModeAsksForTheAdministratorsFirstPassword)
{
    // The first try is cancelled: the mode is not stored, the option goes back to Admin Mode and
    // the password keeps its marker. The second try gives the password twice, and two answers that
    // differ in case count as the same. Then the mode is stored, with the usual box.
    Responder responder;
    auto w = open();
    responder.expectInputCancelled("Set Administrator Password");
    click(w->optLoginMode);
    EXPECT_EQ(storedSetting(keys::CrewLoginMode), "0");
    EXPECT_TRUE(w->optAdminMode->isChecked());
    EXPECT_EQ(scalar("SELECT Password FROM people WHERE PersonID = 1;").toString(), profiles::passwordToBeSet());

    responder.expectInput("Set Administrator Password", "Tide42")
        .expectInput("Set Administrator Password", "tide42")
        .expectBox("Profile Mode Changed", Answer::Ok);
    click(w->optLoginMode);
    EXPECT_EQ(storedSetting(keys::CrewLoginMode), "-1");
    EXPECT_TRUE(profiles::verifyPassword("TIDE42", scalar("SELECT Password FROM people WHERE PersonID = 1;").toString()));
}

TEST_F(AdminWindowTest, ANewColourSchemeGoesToEveryProfileOnce)
{
    Responder responder;
    auto w = open();
    responder.expectBox("Color Scheme Changed.", Answer::Ok);
    w->cboBackColor->setSelectedColor(0xC0FFC0); // as a pick in the palette does
    // The checks below use the colour read back from the box, so they do not depend on its keeping
    // the exact number it was given.
    const int chosen = w->cboBackColor->SelectedColor();
    ASSERT_NE(chosen, 0xFFE0C0);
    // Choosing the colour in force again must bring no second box, which the size of 1 below
    // confirms.
    emit w->cboBackColor->Click(); // the colour already in force
    const QList<ModalRecord> boxes = responder.records(ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "Your color scheme changes will completely take effect the next time you log on.");
    // The two counts are equal when every row has the colour, those of the administrator and the
    // samples included.
    EXPECT_EQ(scalar("SELECT Count(*) FROM people WHERE BackColor = ?;", {chosen}).toInt(),
              scalar("SELECT Count(*) FROM people;").toInt());
    EXPECT_EQ(core::mainState().BackColor, chosen);
}

TEST_F(AdminWindowTest, AReaderReadsTheColourBoxByItsOwnCaptionAndItsColour)
{
    Responder responder;
    auto w = open();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(w->cboBackColor);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    EXPECT_EQ(box->text(QAccessible::Name), "Color Scheme:") << "not the frame's title";
    // Without this check, an empty text on both sides would let the comparison below pass.
    EXPECT_FALSE(w->cboBackColor->Text().isEmpty());
    EXPECT_EQ(box->text(QAccessible::Value), w->cboBackColor->Text());
}

TEST_F(AdminWindowTest, AProfilePasswordIsStoredHashedAndLimitedTo25Characters)
{
    Responder responder;
    auto w = open();
    w->grdPeople->moveFirst(); // Amy, who has none
    // The two lengths lie on either side of the limit: 26 characters are refused and leave the
    // column null, 25 are stored.
    const QString twentyFive(25, 'q');
    responder.expectInput("View/Change Password", QString(26, 'q')).expectBox("Invalid Password", Answer::Ok);
    click(w->cmdPassword);
    EXPECT_TRUE(scalar("SELECT Password FROM people WHERE PersonID = 6;").isNull());
    const ModalRecord refusal = responder.records().last();
    EXPECT_EQ(refusal.text, "The password can only be 25 characters in length.  The new password was not saved.");
    EXPECT_EQ(refusal.icon, platform::Icon::Exclamation);

    // The grid writes the row as it stands: Amy has no height, which its inches check logs, as it
    // logs it at any write of her row; nothing else of the row changes.
    const auto amy = [this] {
        // typeof tells a null height from a zero or an empty text, so a write that changes the
        // kind of value is caught as well as one that changes the number.
        return rows("SELECT PersonName, UserID, Goal, HeightFeet, HeightInches, typeof(HeightInches), BirthDate, "
                    "GenderID, BackColor FROM people WHERE PersonID = 6;");
    };
    const QList<QVariantList> amyBefore = amy();
    // The length of the log before the write; mid() from here on gives what the write added.
    const qsizetype logged = errorLog().size();
    responder.expectInput("View/Change Password", twentyFive);
    click(w->cmdPassword);
    const QString hash = scalar("SELECT Password FROM people WHERE PersonID = 6;").toString();
    EXPECT_TRUE(profiles::verifyPassword(twentyFive.toUpper(), hash));
    EXPECT_EQ(amy(), amyBefore);
    // section() drops the part before the first " - ". The whole rest is compared, so a second
    // entry in the log would fail the check too.
    EXPECT_EQ(errorLog().mid(logged).trimmed().section(" - ", 1), "frmCrewProfileAdmin, grdPeople_BeforeUpdate, Type mismatch");

    // Two clicks, one cancelled and one answered with nothing. Both keep the hash, so a password
    // cannot be taken away by leaving the box empty.
    responder.expectInputCancelled("View/Change Password").expectInput("View/Change Password", "");
    click(w->cmdPassword);
    click(w->cmdPassword);
    EXPECT_EQ(scalar("SELECT Password FROM people WHERE PersonID = 6;").toString(), hash)
        << "an empty answer cannot mean the password it was never shown";
    // The mask has eight stars though the password has 25 characters, so it does not give away the
    // length. The answer field starts empty as well.
    const ModalRecord prompt = responder.records().last();
    EXPECT_TRUE(prompt.text.startsWith("Current Profile ID:    amy\nCurrent Password:   ********\n\n"))
        << qPrintable(prompt.text);
    EXPECT_TRUE(prompt.preset.isEmpty());
}

TEST_F(AdminWindowTest, AnyPasswordTextIsStoredOnlyAsItsHashOrRefusedWhenTooLong)
{
    Responder responder;
    auto w = open();
    w->grdPeople->moveFirst(); // Amy, who has none
    // Every column of every other profile, the administrator and the samples included. It is
    // compared after each text, so a statement that reaches beyond row 6 is caught at the text
    // that caused it.
    const auto others = [this] { return rows("SELECT * FROM people WHERE PersonID <> 6 ORDER BY PersonID;"); };
    const auto othersBefore = others();
    for (const testsupport::HostileInput& input : testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        // Read again for each text, since the one before may have been stored; a refused text has
        // to leave that password in place.
        const QVariant before = scalar("SELECT Password FROM people WHERE PersonID = 6;");
        responder.expectInput("View/Change Password", input.text);
        // size() counts UTF-16 units, so a character outside the basic plane, such as most emoji,
        // counts as two towards the limit of 25.
        const bool tooLong = input.text.size() > 25;
        if (tooLong)
            responder.expectBox("Invalid Password", Answer::Ok);
        click(w->cmdPassword);
        const QVariant stored = scalar("SELECT Password FROM people WHERE PersonID = 6;");
        if (tooLong) {
            EXPECT_EQ(stored, before);
        } else {
            EXPECT_TRUE(profiles::isHashed(stored.toString()));
            EXPECT_TRUE(profiles::verifyPassword(input.text, stored.toString()));
            // Needs a text that is not empty, because every string contains the empty one.
            EXPECT_FALSE(stored.toString().contains(input.text));
        }
        EXPECT_EQ(others(), othersBefore);
    }
}

TEST_F(AdminWindowTest, TheAdministratorPasswordChangesOnlyToANewNonEmptyOne)
{
    exec("UPDATE people SET Password = ? WHERE PersonID = 1;", {hashOf("harbour3")});
    Responder responder;
    auto w = open();
    // Two clicks use up three answers: the first is cancelled and told in a box, the second gives
    // the present password in capitals. That counts as no change and brings no box, which makes
    // three records and not four.
    responder.expectInputCancelled("Change Administrator Password")
        .expectBox("Password Not Changed", Answer::Ok)
        .expectInput("Change Administrator Password", "HARBOUR3");
    click(w->cmdAdminPassword);
    click(w->cmdAdminPassword);
    EXPECT_EQ(responder.records().size(), 3) << "the same password says nothing";
    EXPECT_TRUE(responder.records().first().text.startsWith("Current Profile ID:    admin\n"));

    // A double quote is only a character of the password.
    responder.expectInput("Change Administrator Password", "My\"New1").expectBox("Administrator Password Changed",
                                                                                 Answer::Ok);
    click(w->cmdAdminPassword);
    const QString hash = scalar("SELECT Password FROM people WHERE PersonID = 1;").toString();
    EXPECT_TRUE(profiles::verifyPassword("my\"new1", hash));
    EXPECT_FALSE(profiles::verifyPassword("harbour3", hash));
    // Goes through the prompts as well as the boxes: neither the old password nor the new one may
    // be shown in either.
    for (const ModalRecord& record : responder.records())
        EXPECT_FALSE(record.text.contains("New1") || record.text.contains("harbour3")) << qPrintable(record.text);
}

// Another program holds a read of the data file, so it refuses every store of the window: each is
// told in one box and logged, and nothing of it stays, in the file or in memory; the colour box
// shows the colours the profiles keep.
TEST_F(AdminWindowTest, EveryStoreTheFileRefusesIsToldAndLeavesWhatTheFileHolds)
{
    exec("UPDATE people SET Password = ? WHERE PersonID = 1;", {hashOf("harbour3")});
    Responder responder;
    auto w = open();
    // The program's own connection gives up after a tenth of a second, so the three refused stores
    // do not hold the test up for long.
    ASSERT_TRUE(core::MainDB().execute("PRAGMA busy_timeout = 100"));
    platform::Database reader;
    ASSERT_TRUE(reader.open(core::MainDB().path()).ok());
    ASSERT_TRUE(reader.execute("BEGIN"));
    // BEGIN alone takes no lock in SQLite. The first read takes a shared one, and the open
    // transaction keeps it until the ROLLBACK, so the window's writes find the file locked.
    ASSERT_TRUE(reader.query("SELECT count(*) FROM people").has_value());
    const auto people = [this] {
        return rows("SELECT PersonID, Password, BackColor FROM people ORDER BY PersonID;");
    };
    const QList<QVariantList> before = people();
    // Counted beforehand, so the check at the end sees the refusals of this test alone.
    const int logged = int(errorLog().count(QLatin1String("database is locked")));

    responder.expectBox("Error Saving Data", Answer::Ok);
    w->cboBackColor->setSelectedColor(0xC0FFC0);
    // One box is expected for the setting of the colour and this signal together, so the refused
    // colour must not be tried and told twice.
    emit w->cboBackColor->Click();
    EXPECT_EQ(core::mainState().BackColor, 0xFFE0C0);
    EXPECT_NE(w->cboBackColor->SelectedColor(), 0xC0FFC0) << "the box shows the colours the file holds";

    w->grdPeople->moveFirst();
    responder.expectInput("View/Change Password", "tide42").expectBox("Error Saving Data", Answer::Ok);
    click(w->cmdPassword);

    responder.expectInput("Change Administrator Password", "tide42").expectBox("Error Saving Data", Answer::Ok);
    click(w->cmdAdminPassword);

    // The lock goes before the row is left. If the refused password were still pending, leaving
    // the row could now store it, and the comparison of people would show it.
    ASSERT_TRUE(reader.execute("ROLLBACK"));
    // The refused password is not left in the row, for the row's next leave to store unseen.
    w->grdPeople->moveLast();
    EXPECT_FALSE(w->grdPeople->hasPendingEdits());
    EXPECT_EQ(people(), before);
    // One entry for each store: the colour, the profile's password and the administrator's.
    EXPECT_EQ(errorLog().count(QLatin1String("database is locked")) - logged, 3) << qPrintable(errorLog());
    for (const ModalRecord& record : responder.records(ModalRecord::Kind::MessageBox))
        EXPECT_TRUE(record.text.contains("in use by another program")) << qPrintable(record.text);
    // Every box and prompt lined up above has appeared; without this, a missing one could pass
    // unnoticed.
    EXPECT_EQ(responder.pendingExpectations(), 0);
}

// The disk is full for the settings file: each mode option's store is told in one box and logged,
// the options show the mode stored, and no box says the new mode waits for a restart.
TEST_F(AdminWindowTest, AModeTheSettingsFileRefusesIsToldAndTheStoredModeShown)
{
    // With a password set, choosing Login Mode goes straight to storing the mode and does not ask
    // for one first.
    exec("UPDATE people SET Password = ? WHERE PersonID = 1;", {hashOf("harbour3")});
    for (const char* stored : {"0", "-1"}) {
        SCOPED_TRACE(stored);
        store(keys::CrewLoginMode, stored);
        Responder responder;
        auto w = open();
        // The option that is not checked at opening, so the click is a real change in both rounds.
        QRadioButton* other = QString(stored) == "0" ? w->optLoginMode : w->optAdminMode;
        const int logged = int(errorLog().count(QLatin1String("The settings file could not be written.")));
        // The failure below matches paths that start with the settings file's own path and a dot,
        // so copies of other files still succeed.
        const QString copies = platform::Settings::filePath() + '.';
        {
            // The failure lasts until the closing brace, which takes in the click and nothing
            // else. The settings are read back afterwards with file operations working again.
            platform::ScopedFileFailure fullDisk([&](platform::FileOps::Op op, const QString& path) {
                return op == platform::FileOps::Op::Copy && path.startsWith(copies);
            });
            responder.expectBox("Error Saving Data", Answer::Ok);
            click(other);
        }
        EXPECT_EQ(storedSetting(keys::CrewLoginMode), stored);
        EXPECT_EQ(w->optLoginMode->isChecked(), QString(stored) == "-1") << "the options show the mode stored";
        EXPECT_EQ(w->optAdminMode->isChecked(), QString(stored) == "0");
        EXPECT_EQ(errorLog().count(QLatin1String("The settings file could not be written.")) - logged, 1)
            << qPrintable(errorLog());
        // A single record means that the error box was not followed by the one about a restart.
        ASSERT_EQ(responder.records().size(), 1);
        EXPECT_EQ(responder.records().first().title, "Error Saving Data");
    }
}

// The profile selection window ---------------------------------------------------------------------

namespace {

// Profile 5 is the loaded one, and its password is set. The window is made by each test, because
// the row it highlights depends on the person in the state when it opens.
class SelectWindowTest : public CrewProfilesTest {
protected:
    void SetUp() override
    {
        CrewProfilesTest::SetUp();
        core::mainState().CurrentPersonID = "5";
    }
    void TearDown() override
    {
        if (window)
            window->close();
        // Deletions that Qt has deferred wait for an event loop, and none runs here. Sending them
        // now destroys the window before the base class takes down what it set up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CrewProfilesTest::TearDown();
    }

    // Turns null by itself when the window is destroyed, so TearDown can tell a window that is
    // still open from one that OK has closed.
    QPointer<profiles::frmCrewSelectProfile> window;
};

} // namespace

TEST_F(SelectWindowTest, ListsTheProfilesWithTheLoadedOneHighlightedAndTheSamplesOnRequest)
{
    window = profiles::frmCrewSelectProfile::showWindow(nullptr);
    EXPECT_EQ(window->windowTitle(), "Select a Profile");
    EXPECT_EQ(listedNames(*window->datPeople), (QStringList{"Amy", "Zed"})) << "never the administrator";
    // One highlighted row, and the next line reads the name from the current row: the highlight
    // and the current row both have to be the loaded profile.
    ASSERT_EQ(window->grdPeople->selBookmarks().count(), 1);
    EXPECT_EQ(window->grdPeople->column(1).text(), "Zed");

    click(window->chkShowSamples);
    EXPECT_EQ(listedNames(*window->datPeople), (QStringList{"Amy", "Sample Profile 1", "Sample Profile 2", "Zed"}));
    click(window->chkShowSamples);
    EXPECT_EQ(listedNames(*window->datPeople), (QStringList{"Amy", "Zed"}));
    EXPECT_EQ(profiles::frmCrewSelectProfile::showWindow(nullptr), window.data()) << "one window at a time";
}

TEST_F(SelectWindowTest, WithASampleLoadedNoRowIsChosenAndOkLoadsNothing)
{
    // Samples are not listed until they are asked for, so the loaded profile has no row to
    // highlight. OK then closes the window and leaves the sample loaded.
    core::mainState().CurrentPersonID = "-2";
    window = profiles::frmCrewSelectProfile::showWindow(nullptr);
    EXPECT_EQ(window->grdPeople->selBookmarks().count(), 0);
    click(window->cmdOK);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
}

TEST_F(SelectWindowTest, OkOnAProtectedProfileAsksItsPassword)
{
    window = profiles::frmCrewSelectProfile::showWindow(nullptr);
    Responder responder;
    // The steps run when the password window opens, inside the click on OK further down. The wrong
    // password brings the box that is lined up next, and Cancel then leaves the password window.
    responder.expectWindow<profiles::frmPassword>([](profiles::frmPassword& w) {
        QTest::keyClicks(w.txtEnteredPassword, "wrong");
        click(w.cmdOK);
        click(w.cmdCancel);
    });
    responder.expectBox("Invalid Password", Answer::Ok);
    // Changed after opening, so the highlight stays on profile 5. The value 6 also tells a
    // refusal, which keeps it, from a load, which would make it 5.
    core::mainState().CurrentPersonID = "6";
    click(window->cmdOK); // Zed, found at opening
    EXPECT_EQ(core::mainState().CurrentPersonID, "6") << "a refused password loads nothing";

    window = profiles::frmCrewSelectProfile::showWindow(nullptr);
    responder.expectWindow<profiles::frmPassword>([](profiles::frmPassword& w) {
        QTest::keyClicks(w.txtEnteredPassword, "ZEDPW");
        click(w.cmdOK);
    });
    // The loaded profile is now 6, in the first row, so the protected one has to be chosen by
    // moving to it.
    window->grdPeople->moveLast();
    click(window->cmdOK);
    EXPECT_EQ(core::mainState().CurrentPersonID, "5");
}

// The log-on window -------------------------------------------------------------------------------

TEST(LogOnDelay, GrowsAfterThreeFailuresUpToHalfAMinute)
{
    // The wait doubles from the fourth failure on: 1, 2 and 4 seconds for 3, 4 and 5 failures. The
    // eighth would make 32 seconds and is held at 30. Fifty failures would double 47 times, far
    // beyond an int, so that case also shows that the limit holds without overflow.
    const struct {
        int failures;
        int ms;
    } cases[] = {{1, 1000}, {2, 1000}, {3, 1000}, {4, 2000}, {5, 4000}, {8, 30000}, {50, 30000}};
    for (const auto& c : cases)
        EXPECT_EQ(profiles::logOnRetryDelayMs(c.failures), c.ms) << c.failures;
}

namespace {

// Login Mode with nobody logged on, which the id 0 stands for. Each test logs on through the
// window's own fields and sees the result in CurrentPersonID, the recorded waits and the boxes.
class LogOnWindowTest : public CrewProfilesTest {
protected:
    void SetUp() override
    {
        CrewProfilesTest::SetUp();
        core::mainState().CrewLoginMode = true;
        core::mainState().CurrentPersonID = "0";
        exec("UPDATE people SET UserID = 'zed' WHERE PersonID = 5;");
        window = std::make_unique<profiles::frmCrewPassword>(nullptr);
        // Takes the place of the real wait: the length is noted and the continuation kept, so a
        // test ends the wait by calling pending() and loses no time. Calling it before a failure
        // has been recorded would throw, as the function is still empty.
        window->setRetryWait([this](int ms, std::function<void()> done) {
            waits << ms;
            pending = std::move(done);
        });
        window->show();
    }

    // Both fields are cleared first, because the id stays in its field after a failed try. While
    // OK is disabled the texts are typed but the click does nothing.
    void tryLogOn(const QString& userId, const QString& password)
    {
        window->txtUserID->clear();
        window->txtEnteredPassword->clear();
        QTest::keyClicks(window->txtUserID, userId);
        QTest::keyClicks(window->txtEnteredPassword, password);
        click(window->cmdOK);
    }

    std::unique_ptr<profiles::frmCrewPassword> window;
    QList<int> waits;
    std::function<void()> pending;
};

} // namespace

// An unknown id and a wrong password get one answer, and each failure holds OK back for a while
// without freezing the window.
TEST_F(LogOnWindowTest, FailuresGetOneAnswerAndAWaitBeforeTheNextTry)
{
    Responder responder;
    responder.expectBox("Profile Logon", Answer::Ok).expectBox("Profile Logon", Answer::Ok);

    tryLogOn("nobody", "x");
    EXPECT_EQ(waits, QList<int>{1000});
    EXPECT_FALSE(window->cmdOK->isEnabled()) << "OK waits";
    EXPECT_TRUE(window->cmdCancel->isEnabled());
    // This profile has no password, so a try that got through would show as a log-on or as a
    // second wait. Neither happens.
    tryLogOn("amy", "");
    EXPECT_EQ(waits.size(), 1) << "nothing is tried while OK waits";
    EXPECT_EQ(core::mainState().CurrentPersonID, "0");

    // Ends the wait as the timer would, and OK can be used again.
    pending();
    EXPECT_TRUE(window->cmdOK->isEnabled());
    // This id exists and the one before did not, yet the box and the wait are the same. The second
    // failure still waits 1000 ms, as the doubling starts at the fourth.
    tryLogOn("zed", "wrong");
    EXPECT_EQ(waits, (QList<int>{1000, 1000}));

    const QList<ModalRecord> boxes = responder.records(ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2);
    for (const ModalRecord& box : boxes)
        EXPECT_EQ(box.text, "The profile ID or password is not correct.");
    EXPECT_TRUE(window->txtEnteredPassword->text().isEmpty());
    EXPECT_EQ(window->txtUserID->text(), "zed") << "an unknown id is treated as a known one";
}

// The administrator has no password until the first log-on sets one; whoever could read the old
// built-in one finds it retired.
TEST_F(LogOnWindowTest, TheAdministratorsFirstLogOnSetsItsPassword)
{
    // Three tries in turn: two answers that differ, an empty one, and two that differ in case
    // alone. The marker has to be in place after the first, so that the question comes again. An
    // empty answer ends the matter without a second prompt.
    Responder responder;
    responder.expectInput("Set Administrator Password", "Tide42")
        .expectInput("Set Administrator Password", "Tide43")
        .expectBox("New Passwords Do Not Match", Answer::Ok);
    tryLogOn("admin", "");
    EXPECT_EQ(core::mainState().CurrentPersonID, "0") << "two different answers set nothing";
    EXPECT_EQ(scalar("SELECT Password FROM people WHERE PersonID = 1;").toString(), profiles::passwordToBeSet());

    responder.expectInput("Set Administrator Password", "").expectBox("Password Not Changed", Answer::Ok);
    tryLogOn("admin", "");
    EXPECT_EQ(core::mainState().CurrentPersonID, "0") << "an empty answer is no password";

    responder.expectInput("Set Administrator Password", "Tide42").expectInput("Set Administrator Password", "TIDE42");
    // The id is accepted in capitals, and what was typed as the password does not count, as there
    // is none yet to compare it with.
    tryLogOn("ADMIN", "anything");
    EXPECT_EQ(core::mainState().CurrentPersonID, "1");
    EXPECT_TRUE(profiles::verifyPassword("tide42", scalar("SELECT Password FROM people WHERE PersonID = 1;").toString()));
    EXPECT_TRUE(waits.isEmpty()) << "setting the password is no failed log-on";
}

TEST_F(LogOnWindowTest, AHashOfTheRetiredDefaultPasswordCountsAsNone)
{
    // as earlier versions stored it: 100,000 rounds of Qt's PBKDF2
    const QByteArray salt("fedcba9876543210");
    // Derived here by hand, because hashOf may use another number of rounds. The key is 32 bytes
    // long, the full length of SHA-256.
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "kelp5roan", salt, 100000, 32);
    // The stored text has four parts divided by dollar signs: the method, the rounds, the salt and
    // the key, the last two in Base64.
    exec("UPDATE people SET Password = ? WHERE PersonID = 1;",
         {QStringLiteral("pbkdf2-sha256$100000$%1$%2").arg(QString::fromLatin1(salt.toBase64()),
                                                             QString::fromLatin1(key.toBase64()))});
    Responder responder;
    // The text typed does match this hash. That the window asks for a new password, and logs
    // nobody on when this is cancelled, shows that the match is not accepted.
    responder.expectInputCancelled("Set Administrator Password");
    tryLogOn("admin", "kelp5roan");
    EXPECT_EQ(core::mainState().CurrentPersonID, "0") << "the retired password no longer logs on";
}

// A log-on that matches a hash of fewer rounds stores one of today's.
TEST_F(LogOnWindowTest, AnOlderHashIsMadeAgainAtTheNextLogOn)
{
    const QByteArray salt("0123456789abcdef");
    // The key comes from the lower-case password while the log-on below types capitals, so the
    // text has to be brought to lower case before it is hashed.
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "zedpw", salt, 100000, 32);
    const QString older = QStringLiteral("pbkdf2-sha256$100000$%1$%2").arg(QString::fromLatin1(salt.toBase64()),
                                                                         QString::fromLatin1(key.toBase64()));
    exec("UPDATE people SET Password = ? WHERE PersonID = 5;", {older});
    tryLogOn("zed", "ZEDPW");
    EXPECT_EQ(core::mainState().CurrentPersonID, "5");
    const QString now = scalar("SELECT Password FROM people WHERE PersonID = 5;").toString();
    // Part 1, counted from 0, is the number of rounds: it was 100000 in the hash stored above and
    // is 600000 once the log-on has succeeded.
    EXPECT_EQ(now.section('$', 1, 1), "600000");
    EXPECT_TRUE(profiles::verifyPassword("zedpw", now));
}

// A password an older file keeps in the clear logs on as its user typed it, in any case, and is
// stored hashed; the administrator's password of earlier versions, in the clear, counts as none.
TEST_F(LogOnWindowTest, APlainPasswordOfAnOlderFileLogsOnAndIsStoredHashed)
{
    // The retired password as plain text rather than as a hash. It leads to the same question, and
    // cancelling that leaves nobody logged on.
    exec("UPDATE people SET Password = 'kelp5roan' WHERE PersonID = 1;");
    Responder responder;
    responder.expectInputCancelled("Set Administrator Password");
    tryLogOn("admin", "kelp5roan");
    EXPECT_EQ(core::mainState().CurrentPersonID, "0") << "the retired password no longer logs on";

    // The stored text and the typed one differ in the case of their letters, and the space between
    // the words has to match. The column is replaced by a hash in the same log-on.
    exec("UPDATE people SET Password = 'Zed Pw' WHERE PersonID = 5;");
    tryLogOn("zed", "zed PW");
    EXPECT_EQ(core::mainState().CurrentPersonID, "5");
    const QString now = scalar("SELECT Password FROM people WHERE PersonID = 5;").toString();
    EXPECT_TRUE(profiles::isHashed(now));
    EXPECT_TRUE(profiles::verifyPassword("ZED PW", now));
    // Covers both tries: the cancelled question is not counted as a failure, and the plain
    // password matched at once.
    EXPECT_TRUE(waits.isEmpty());
}
