#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"

#include <QAction>
#include <QFileInfo>

using platform::Answer;
using tests::Responder;

namespace shelltest {

// The whole program's wiring: File > Backup takes the main window down, writes the archive (into
// a folder that does not exist yet, as the default one on a first backup) and starts the program
// again on the same data file.
TEST_F(ShellFixture, BackupFromTheFileMenuRestartsTheProgram)
{
    installProgramHooks();
    // A fresh data file has no profile yet: the first start offers the configuration wizard.
    responder.expectWindow(QStringLiteral("frmWizard"), [](QDialog&) {}, Responder::Finish::Reject)
        .expectBox(QStringLiteral("Skipping the Configuration Wizard..."), Answer::Ok);
    QPointer<shell::frmMDI> first = runMain();
    ASSERT_TRUE(first);
    backUpFromTheFileMenu(*first);

    const QString media = folders->dataDir() + QStringLiteral("/media/");
    EXPECT_TRUE(QFileInfo::exists(media + QStringLiteral("tlgbak.zip")));
    EXPECT_TRUE(first.isNull()) << "the first main window is gone";
    ASSERT_NE(shell::shellState().MainWindow, nullptr);
    EXPECT_TRUE(shell::shellState().MainWindow->isVisible());
    EXPECT_FALSE(core::mainState().Restarting);
    EXPECT_TRUE(core::MainDB().isOpen());
}

} // namespace shelltest
