/*
 * Checks one window in its two roles, the splash at the start and the About box of the Help menu,
 * and also the notice shown while charts are resized. Splash tests make the window themselves.
 * About tests start the program, queue a function on the responder and trigger the menu action, so
 * the checks run while the box is open. The Crew, CrewSponsor and Lumara flags of the main state
 * choose picture, label and buttons, and have to be set before the window is made.
 */
#include "ShellFixture.h"

#include "core/MainState.h"
#include "platform/LaunchRecorder.h"
#include "platform/Paths.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"
#include "shell/frmResizeMessage.h"
#include "shell/frmSplash.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace shelltest;
using core::mainState;

namespace {

// QImage compares as equal only when the formats match too. A GIF loads with a palette and a
// pixmap comes back in another format, so this and shownImage both convert to ARGB32.
QImage shippedImage(const char* name)
{
    return QImage(platform::Paths::shippedFile(QString::fromLatin1(name))).convertToFormat(QImage::Format_ARGB32);
}

QImage shownImage(const shell::frmSplash& window)
{
    return window.Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// One row of the edition table: the three flags to set, then the picture and label the splash must
// show for them.
struct Edition {
    bool crew, sponsor, lumara;
    const char* picture;
    QString label; // empty: no edition label
};

} // namespace

TEST_F(ShellFixture, TheSplashFitsItsPictureAndClosesItselfAfterThreeSeconds)
{
    // The window deletes itself on close and the QPointer then turns null, which is how the test
    // sees that it has closed.
    QPointer<shell::frmSplash> splash = new shell::frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    // A picture of 480 by 320 with 15 twips, one pixel, on each side gives 482 by 322.
    EXPECT_EQ(splash->size(), QSize(482, 322)) << "the picture and 15 twips all round";
    EXPECT_EQ(shownImage(*splash), shippedImage("splash1.gif"));
    EXPECT_EQ(splash->lblVersion->text(), "Version: 2.7");
    EXPECT_TRUE(splash->lblVersion->isVisible());
    EXPECT_FALSE(splash->lblEdition->isVisible());
    EXPECT_FALSE(splash->cmdOK->isVisible());
    EXPECT_FALSE(splash->cmdSysInfo->isVisible());
    EXPECT_TRUE(splash->Timer1->isActive());
    EXPECT_EQ(splash->Timer1->interval(), 3000);
    // A widget has the focus only while its window is active, and the test can't count on that
    // here, so an inactive window passes as well.
    EXPECT_TRUE(splash->SSCommand1->hasFocus() || !splash->isActiveWindow());
    // The band is the lowest 52 rows of the picture: its top is 1 + 320 - 52 = 269, counted from
    // the window's edge.
    const QRect band(1, 1 + 320 - 52, 480, 52);
    EXPECT_TRUE(band.contains(splash->lblVersion->geometry())) << "the version sits in the picture's plain band";

    // Calling the handler directly spares the three seconds; settle then carries out the deletion
    // that the close asked for.
    splash->Timer1_Timer();
    settle();
    EXPECT_TRUE(splash.isNull());
}

TEST_F(ShellFixture, AClickOnTheSplashPictureClosesIt)
{
    QPointer<shell::frmSplash> splash = new shell::frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    QTest::mouseClick(splash->Image1, Qt::LeftButton);
    settle();
    EXPECT_TRUE(splash.isNull());
}

TEST_F(ShellFixture, TheSplashShowsTheEdition)
{
    // Lumara alone decides the picture, and its label also wins over the crew's. A sponsor gets
    // the plain picture and no label, even with crew set.
    const Edition editions[] = {
        {false, false, false, "splash1.gif", ""},
        {true, false, false, "splash1.gif", "Crew Edition"},
        {false, false, true, "splash_lumara.jpg", "LUMARA\u00AE Edition"},
        {true, false, true, "splash_lumara.jpg", "LUMARA\u00AE Edition"}, // the programme's caption wins
        {true, true, false, "splash1.gif", ""},
    };
    for (const Edition& e : editions) {
        // All three flags are written on each pass, so nothing carries over from the row before.
        mainState().Crew = e.crew;
        mainState().CrewSponsor = e.sponsor;
        mainState().Lumara = e.lumara;
        shell::frmSplash splash;
        splash.show();
        const QString what = QString("crew %1 sponsor %2 lumara %3").arg(e.crew).arg(e.sponsor).arg(e.lumara);
        EXPECT_EQ(shownImage(splash), shippedImage(e.picture)) << qPrintable(what);
        EXPECT_EQ(splash.lblEdition->isVisible(), !e.label.isEmpty()) << qPrintable(what);
        // A hidden label may hold some text, so its words are compared only where a label is
        // expected.
        if (!e.label.isEmpty()) {
            EXPECT_EQ(splash.lblEdition->text(), e.label) << qPrintable(what);
        }
        EXPECT_EQ(splash.size(), QSize(482, 322)) << qPrintable(what);
        EXPECT_TRUE(splash.rect().contains(splash.lblVersion->geometry())) << qPrintable(what);
    }
}

TEST_F(ShellFixture, HelpAboutShowsTheSameWindowWithOkAndSystemInformation)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    // Has to exist before System Info is clicked, so that the start of hardinfo is recorded for
    // the check at the end.
    platform::LaunchRecorder recorder({"hardinfo"});
    bool checked = false;
    responder.expectWindow<shell::frmSplash>([&](shell::frmSplash& about) {
        EXPECT_TRUE(about.cmdOK->isVisible());
        EXPECT_TRUE(about.cmdSysInfo->isVisible());
        EXPECT_EQ(about.cmdSysInfo->text(), "&System Info");
        EXPECT_EQ(about.cmdOK->toolTip(), "Click here to close the About... window");
        EXPECT_FALSE(about.Timer1->isActive());
        EXPECT_EQ(about.lblVersion->text(), "Version: 2.7");
        EXPECT_TRUE(about.rect().contains(about.cmdOK->geometry()));
        EXPECT_FALSE(about.cmdOK->geometry().intersects(about.cmdSysInfo->geometry()));
        // System Info comes first, because the click on OK closes the box.
        QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
        QTest::mouseClick(about.cmdOK, Qt::LeftButton);
        checked = true;
    });
    mdi->mnuHelpAbout->trigger();
    // The checks above run only if the box opens; without this flag a box that never came would
    // skip them silently.
    EXPECT_TRUE(checked);
    EXPECT_TRUE(mainState().AboutMode) << "until the next start";
    ASSERT_EQ(recorder.launches().size(), 1);
    EXPECT_EQ(recorder.launches()[0].program, "/usr/bin/hardinfo");
}

// The keys start on OK, which a reader names, and Return closes the box as OK does.
TEST_F(ShellFixture, TheAboutBoxOpensOnOkAndReturnClosesIt)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    bool closed = false;
    responder.expectWindow<shell::frmSplash>([&](shell::frmSplash& about) {
        about.activateWindow();
        // Until the window is active there is no focus widget to ask for or to send the key to. If
        // the wait fails, the assertion leaves only this function, closed stays false and the test
        // fails below too.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        EXPECT_EQ(QApplication::focusWidget(), about.cmdOK);
        EXPECT_TRUE(about.cmdOK->isDefault());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Read here, while the box still exists; the result tells an accepted close from a plain
        // hide.
        closed = !about.isVisible() && about.result() == QDialog::Accepted;
    });
    mdi->mnuHelpAbout->trigger();
    EXPECT_TRUE(closed);
}

TEST_F(ShellFixture, TheSponsorsAboutBoxClosesOnlyByItsPicture)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    // Set after the start but before the menu action, as the box is made only when the action
    // runs.
    mainState().Crew = true;
    mainState().CrewSponsor = true;
    responder.expectWindow<shell::frmSplash>([&](shell::frmSplash& about) {
        EXPECT_FALSE(about.cmdOK->isVisible());
        EXPECT_FALSE(about.cmdSysInfo->isVisible());
        EXPECT_FALSE(about.lblEdition->isVisible());
        const QRect version = about.lblVersion->geometry();
        // QRect's bottom and right name the last pixel inside, so 1 is added to get the edge. The
        // gap of 240 twips is 240 / 15 = 16 pixels.
        EXPECT_EQ(version.bottom() + 1, about.height() - 16) << "240 twips above the bottom edge";
        EXPECT_EQ(version.right() + 1, about.width() - 16);
        // With both buttons hidden, this click is what closes the box and lets trigger return.
        QTest::mouseClick(about.Image1, Qt::LeftButton);
    });
    mdi->mnuHelpAbout->trigger();
}

TEST_F(ShellFixture, TheResizeNoticeSaysWhatIsGoingOn)
{
    shell::frmResizeMessage notice;
    EXPECT_EQ(notice.windowTitle(), "Resizing Charts");
    EXPECT_EQ(notice.Label1->text(), "Resizing Charts.  Please Wait...");
    // A notice that is not modal leaves the other windows open to input while it shows.
    EXPECT_FALSE(notice.isModal());
    notice.show();
    EXPECT_TRUE(notice.rect().contains(notice.Label1->geometry()));
}
