/*
 * Starts the whole program on data files it cannot simply use, and checks what the user is told
 * and what is left on the disk. The tests share one pattern: put the file into its bad state, keep
 * its bytes, queue the answer to the expected box, run main and compare. A refused or failed start
 * returns no main window, calls the ending handler once and leaves the bytes equal. An accepted
 * repair is the exception, where the old bytes must turn up in the copy set aside. The snapshot
 * has to be taken after the file is prepared and before main runs.
 */
#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "core/MainDb.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"
#include "support/FixtureFiles.h"
#include "support/FullDisk.h"

#include <QFileInfo>

using namespace shelltest;
using platform::Answer;
using tests::ModalRecord;

namespace {

class DataFileHealth : public ShellFixture {
protected:
    // Holds the boxes of the whole test, not just of the last start, so the loops below compare
    // sizes before and after.
    QList<ModalRecord> boxes() const { return responder.records(ModalRecord::Kind::MessageBox); }
    QString damagedCopy() const { return platform::Paths::dataFile(QStringLiteral("tlgdamaged1.dat")); }
};

} // namespace

// A file the program must not write to ends the start with its box, and stays byte for byte.
TEST_F(DataFileHealth, AFileTooNewOrOfAnotherStructureIsRefusedUntouched)
{
    struct Case {
        const char* name;
        QStringList statements;
        QString title;
        QString text;
    };
    const QList<Case> cases{
        {"too new", {"UPDATE version_info SET Version = 99.0"}, "Data File Too New",
         "This data file was made by a newer version of Trimlog Vexa (version 99). It has not been changed."},
        {"weights as text",
         {"ALTER TABLE weight_loss RENAME TO weight_old",
          "CREATE TABLE weight_loss (PersonID INTEGER, ThisDate DATE, ThisWeight TEXT, ThisLoss REAL)",
          "DROP TABLE weight_old"},
         "Data File Not Usable",
         "The data file \"" + core::mainDbFile()
             + "\" is not of the structure Trimlog Vexa uses (weight_loss.ThisWeight is declared as TEXT).  It has "
               "not been changed."},
        {"text in a weight column", {"INSERT INTO people (PersonID, PersonName) VALUES (1, 'Ann')",
                                     "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2024-03-01', 'heavy')"},
         "Data File Not Usable",
         "The data file \"" + core::mainDbFile()
             + "\" is not of the structure Trimlog Vexa uses (weight_loss.ThisWeight holds text).  It has not been "
               "changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start of the previous turn ended the program. Its end state is reset and the
        // counting handler set again, so that this turn's ending is counted too.
        shell::resetProgramEnd();
        shell::setProgramEnding([this] { ++endings; });
        // A fresh file for each turn, since the statements of one case would otherwise add to
        // those of the one before.
        provideDataFile();
        changeDataFile(c.statements);
        // Read after the case's own changes, so the later comparison covers only what main did to
        // the file.
        const QByteArray before = testsupport::readFile(core::mainDbFile());
        const qsizetype shown = boxes().size();
        responder.expectBox(c.title, Answer::Ok);
        const int endedBefore = endings;
        EXPECT_EQ(runMain(), nullptr);
        // Exactly one new box: a second message would fail here before last() is trusted to be the
        // right one.
        ASSERT_EQ(boxes().size(), shown + 1);
        EXPECT_EQ(boxes().last().title, c.title);
        EXPECT_EQ(boxes().last().text, c.text);
        EXPECT_FALSE(core::MainDB().isOpen());
        EXPECT_EQ(testsupport::readFile(core::mainDbFile()), before);
        EXPECT_EQ(endings, endedBefore + 1);
    }
}

// Damage where the open itself meets it (the schema's pages) and damage that only the check at
// start finds (a journal table's pages): either way the repair is offered and nothing written
// when it is declined.
TEST_F(DataFileHealth, ADamagedFileIsNotWrittenWhenTheRepairIsDeclined)
{
    // Forty pages are damaged from each starting point: page 20 is met by the open itself, page
    // 400 only by the later check.
    for (const int firstPage : {20, 400}) {
        SCOPED_TRACE(firstPage);
        shell::resetProgramEnd();
        shell::setProgramEnding([this] { ++endings; });
        provideDataFile();
        ASSERT_TRUE(testsupport::damagePages(core::mainDbFile(), firstPage, 40));
        const QByteArray before = testsupport::readFile(core::mainDbFile());
        const qsizetype shown = boxes().size();
        const int endedBefore = endings;
        responder.expectBox("Data File Damaged", Answer::No);
        EXPECT_EQ(runMain(), nullptr);
        ASSERT_EQ(boxes().size(), shown + 1);
        EXPECT_TRUE(boxes().last().text.startsWith("The data file \"" + core::mainDbFile() + "\" is damaged ("));
        EXPECT_EQ(boxes().last().buttons, platform::Buttons::YesNo);
        EXPECT_EQ(testsupport::readFile(core::mainDbFile()), before);
        // The copy belongs to the repair, so after a refusal there must not be one.
        EXPECT_FALSE(QFileInfo::exists(damagedCopy()));
        EXPECT_EQ(endings, endedBefore + 1);
    }
}

TEST_F(DataFileHealth, TheRepairKeepsTheDamagedFileAsideAndTheStartGoesOn)
{
    ASSERT_TRUE(testsupport::damagePages(core::mainDbFile(), 400, 40));
    const QByteArray before = testsupport::readFile(core::mainDbFile());
    responder.expectBox("Data File Damaged", Answer::Yes).expectBox("Data File Repaired", Answer::Ok);
    EXPECT_NE(runMain(), nullptr);
    // The copy has to hold the damaged bytes exactly, so that nothing is lost if the repair could
    // not save everything.
    EXPECT_EQ(testsupport::readFile(damagedCopy()), before);
    EXPECT_TRUE(core::MainDB().isOpen());
    EXPECT_EQ(core::MainDB().scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_TRUE(boxes()[1].text.contains("tlgdamaged1.dat"));
}

// The disk fills during the upgrade of an older file: the start ends with the one box that says so,
// with no notice of changes that were not made and no shut-down, and the file stays byte for byte.
TEST_F(DataFileHealth, ADiskThatFillsDuringTheUpgradeEndsTheStartWithTheFileAsItWas)
{
    // Puts an older file in place of the one from the set-up, so that the start has an upgrade to
    // make.
    testsupport::installDataFixture(*folders, QStringLiteral("2.6"));
    const QByteArray before = testsupport::readFile(core::mainDbFile());
    installProgramHooks();
    responder.expectBox("Upgrade Not Made", Answer::Ok);
    {
        // The disk counts as full only inside this block. It ends before the file is read again
        // and compared.
        testsupport::ScopedFullDisk full;
        EXPECT_EQ(runMain(), nullptr);
    }
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().text.contains("could not be upgraded, because the disk is full."));
    EXPECT_TRUE(boxes().first().text.contains("Nothing was changed."));
    EXPECT_FALSE(core::MainDB().isOpen());
    EXPECT_EQ(testsupport::readFile(core::mainDbFile()), before);
    EXPECT_EQ(endings, 1);
}
