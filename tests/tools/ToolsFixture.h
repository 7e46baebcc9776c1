#pragma once

#include <gtest/gtest.h>

#include "support/FixedClock.h"
#include "support/TempFolders.h"
#include "tools/ToolsEntry.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

class QLineEdit;
class QRadioButton;

namespace tools {
class frmTools;
}

namespace toolstest {

// A real profile's `people` row as the tests store it; a null QVariant stores NULL.
struct Profile {
    QVariant Goal = 170;
    QVariant GoalMethodID = 1;
    QVariant GoalMethodLbsWeek = 2;
    QVariant GoalMethodDate;
    QVariant BirthDate = QDate(1986, 5, 14);
    QVariant HeightFeet = 5;
    QVariant HeightInches = 10;
    QVariant GenderID = 1;
};

// A copy of the shipped data file as MainDB, profile 1 current in pounds (its notice already
// declined, its first weight known), today 2 March 2026. Each test adds the rows it needs and
// opens the window as the Tools menu or the Tools button does.
class ToolsWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void addProfile(const Profile& profile = {}, int personId = 1);
    static void addWeight(const QDate& day, double weight, int personId = 1);
    static void addWaist(const QDate& day, double waist, int recordId = 1, int personId = 1);
    static void useMetric();
    // A field of a `people` row as stored.
    static QVariant storedField(const char* column, int personId = 1);

    // ShowTools with the row (NoTool: the Tools button); the window then loaded, or nullptr.
    static tools::frmTools* open(int toolRow = tools::NoTool);
    static tools::frmTools* window();
    // Makes the window the active one, so that focus moves as it does for a user.
    static void activate(tools::frmTools* tools);
    // Clicks an option on its round button, as a user does.
    static void clickOption(QRadioButton* option);
    // Lets queued events (a focus put back, a window deleted) arrive.
    static void settle();
    // Focuses a box as Tab does, selects its text and types over it, any character included.
    static void typeInto(QLineEdit* box, const QString& text);
    static void tabOut(QLineEdit* box);
    static QString errorLog();
    static QString helpAnchor();

    testsupport::TempFolders folders;
    testsupport::FixedClock clock{QDate(2026, 3, 2)};
};

} // namespace toolstest
