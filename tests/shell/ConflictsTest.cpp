/*
 * Checks the warning given at the start when a program known to conflict is running, and what each
 * answer leads to. A window finder set by the test replaces the search of the desktop, the
 * responder answers the boxes in the order they are expected, and a launch recorder takes the
 * place of the browser. What the check remembers lies in two settings, where "0" means that it
 * need not be made again. Yes ends the program, while No lets it go on.
 */
#include "ShellFixture.h"

#include "platform/ProgramTitle.h"
#include "platform/LaunchRecorder.h"
#include "platform/SettingsKeys.h"
#include "shell/Conflicts.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"

#include <QGuiApplication>

using namespace shelltest;
using platform::Answer;
namespace keys = platform::keys;

namespace {

// A desktop on which the internet filter's window is open.
class Conflicts : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Set after the base set-up, so this finder is the one in force when a test begins. It
        // writes to the fixture's own list, which shows how often the check really looked.
        shell::setWindowFinder([this](const QString& title) {
            asked << title;
            return title == "Internet Guard Dog";
        });
    }
    QStringList asked;
};

const char* const GuardDogTitle = "Internet Guard Dog Conflict";

} // namespace

// Both settings end as "0", yet only one title is asked for: the first setting is cleared without
// a search for a window.
TEST_F(ShellFixture, AFirstStartChecksOnceAndWarnsOfNothing)
{
    QStringList asked;
    shell::setWindowFinder([&](const QString& title) {
        asked << title;
        return false;
    });
    shell::CheckForConflicts();
    EXPECT_EQ(stored(keys::CheckForConflicts1), "0");
    EXPECT_EQ(stored(keys::CheckForConflicts2), "0");
    EXPECT_EQ(asked, QStringList{"Internet Guard Dog"});
    shell::CheckForConflicts();
    EXPECT_EQ(asked.size(), 1) << "never looked for again";
    EXPECT_TRUE(responder.records().isEmpty());
}

// The finder knows the title in small letters only. The check asks with capitals, gets no match
// and settles the matter as if no window were open.
TEST_F(ShellFixture, OnlyTheExactTitleCounts)
{
    shell::setWindowFinder([](const QString& title) { return title == "internet guard dog"; });
    shell::CheckForConflicts();
    EXPECT_EQ(stored(keys::CheckForConflicts2), "0");
    EXPECT_TRUE(responder.records().isEmpty());
}

TEST_F(Conflicts, YesOpensTheSupportPageAndEndsWithoutRemembering)
{
    // The address ends in a slash here and in the other tests does not; the page's address has a
    // single slash either way.
    store(keys::WebSite, "https://example.org/");
    platform::LaunchRecorder recorder;
    responder.expectBox(GuardDogTitle, Answer::Yes);
    shell::CheckForConflicts();
    // value() gives an empty record when no box came, so a missing box fails the comparisons below
    // and does not stop the run.
    const auto box = responder.records().value(0);
    EXPECT_EQ(box.icon, platform::Icon::Critical);
    EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(box.text.startsWith("It appears that McAfee Internet Guard Dog is currently running."));
    EXPECT_TRUE(box.text.endsWith("\n\nWe suggest that you go to the Trimlog Vexa web site now to learn more about "
                                  "this known problem.  Would you like to do this now?"));
    ASSERT_EQ(recorder.launches().size(), 1);
    // The opened address carries a source mark, which the addresses shown in the boxes leave out.
    EXPECT_EQ(recorder.launches()[0].url, QUrl("https://example.org/vexa_support_guard_dog.htm?source=tlg_vexa"));
    EXPECT_EQ(endings, 1);
    // Without a "0" here the next start looks again, as the user has only been sent to read about
    // the problem.
    EXPECT_EQ(stored(keys::CheckForConflicts2), "");
    EXPECT_EQ(stored(keys::CheckForConflicts1), "0");
}

TEST_F(Conflicts, ABrowserThatFailsLeavesTheAddressToType)
{
    store(keys::WebSite, "https://example.org");
    platform::LaunchRecorder recorder;
    recorder.setFailing(true);
    // The question comes first and the browser's failure second, so the text checked below is
    // record 1. The program ends even though no page was opened.
    responder.expectBox(GuardDogTitle, Answer::Yes).expectBox("Problem Opening Web Browser", Answer::Ok);
    shell::CheckForConflicts();
    const auto box = responder.records().value(1);
    EXPECT_EQ(box.text, "There was a problem opening your default web browser.  Please open your web browser and go "
                        "to the following web site now, where you can learn more about the Internet Guard Dog "
                        "conflict:\n\nhttps://example.org/vexa_support_guard_dog.htm");
    EXPECT_EQ(endings, 1);
}

TEST_F(Conflicts, NoGivesTheAddressAndTheWarningIsNotMadeAgain)
{
    store(keys::WebSite, "https://example.org");
    store(keys::SupportEmail, "help@example.org");
    // Both boxes have the same title and are told apart by their order: record 0 asks, record 1
    // gives the address.
    responder.expectBox(GuardDogTitle, Answer::No).expectBox(GuardDogTitle, Answer::Ok);
    shell::CheckForConflicts();
    const auto box = responder.records().value(1);
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_EQ(box.text, "Please write down the following address to our web site, where you can go if you happen to "
                        "experience a problem:\n\nhttps://example.org/vexa_support_guard_dog.htm\n\nYou will not "
                        "receive this message again.  Thank you and remember -- if you have any questions or "
                        "problems, feel free to contact us at help@example.org and we will be happy to help.");
    EXPECT_EQ(stored(keys::CheckForConflicts2), "0");
    EXPECT_EQ(endings, 0);
    shell::CheckForConflicts();
    // The count stays at 1 because the stored "0" stops the second call before it asks the finder.
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(Conflicts, WithoutAWebSiteTheBoxesSaySo)
{
    responder.expectBox(GuardDogTitle, Answer::Yes).expectBox("Trimlog Vexa", Answer::Ok);
    // The second box is titled with the program's title, which therefore has to be set before the
    // check runs. Yes still ends the program when there is no page to open.
    platform::setProgramTitle("Trimlog Vexa");
    shell::CheckForConflicts();
    EXPECT_TRUE(responder.records().value(1).text.contains("web site is not configured"));
    EXPECT_EQ(endings, 1);
}

// Goes through the whole start and not the check alone: runMain() gives no window, and the empty
// hook list shows that the start stopped at the warning.
TEST_F(Conflicts, YesEndsTheStartBeforeTheDataFileIsOpened)
{
    store(keys::WebSite, "https://example.org");
    platform::LaunchRecorder recorder;
    responder.expectBox(GuardDogTitle, Answer::Yes);
    EXPECT_EQ(runMain(), nullptr);
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(hookLines.isEmpty()) << "nothing after the warnings ran";
}
