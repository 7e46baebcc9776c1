// The recipe structures of the catalogue's table (support/RecipeStructures.h) through the whole
// program's doors that bring a data file in: the start on a file of the version before (its upgrade
// works every serving row out) and Restore Now of a backup holding one, which starts the program
// again on it, and File > Import of such a file (a file of this structure needs no conversion: the
// import refuses it and leaves the data file as it was), and the journal's export of a day that
// holds the first recipe's serving. Each ends within the bound with the main window shown, a recipe that contains itself
// keeping its serving row, every other recipe served.
#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "core/MainDb.h"
#include "catalogue/RecipeTotals.h"
#include "exchange/frmImport.h"
#include "exchange/frmRestore.h"
#include "journal/NutrientLoaders.h"
#include "journal/NutrientModel.h"
#include "platform/Database.h"
#include "platform/ZipArchive.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "shell/frmMDI.h"
#include "support/RecipeStructures.h"
#include "support/TimeBound.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::Answer;
using tests::Responder;

namespace shelltest {
namespace recipestructures {
namespace {

// The whole program's doors also copy, check and compact the file: more than the recipe totals'
// own doors are given, for a machine whose every core is busy.
constexpr int BoundMs = 45000;
using testsupport::Structure;

enum class Door { Start, Restore, Import, JournalExport };

const char* doorName(Door d)
{
    switch (d) {
    case Door::Start: return "Start";
    case Door::Restore: return "Restore";
    case Door::Import: return "Import";
    case Door::JournalExport: return "JournalExport";
    }
    return "";
}

struct Case {
    Structure structure;
    Door door;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << testsupport::structureName(c.structure) << " x " << doorName(c.door);
}

// A profile whose set-up is done, so no wizard is offered.
const QStringList Profile{"INSERT INTO people (PersonID, PersonName, Goal) VALUES (1, 'Ann', 150)",
                          "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2024-03-01', 180)"};

QList<QVariantList> servingRows(platform::Database& db)
{
    const auto rows =
        db.query("SELECT MealID, MealDesc, Calories FROM meals_list WHERE RecordTypeID = 3 ORDER BY MealID");
    return rows ? rows->rows : QList<QVariantList>{};
}

class RecipeStructureProgram : public ShellFixture, public ::testing::WithParamInterface<Case> {
protected:
    QString media() const { return folders->dataDir() + QStringLiteral("/Backup"); }
    QString importFolder() const { return folders->dataDir() + QStringLiteral("/earlier"); }

    // The structure on the version before, in the data file or, for a restore, in a backup of it.
    QList<QVariantList> prepare()
    {
        QStringList statements = Profile + testsupport::structureStatements(GetParam().structure);
        if (journalDoor()) // a day that ate the first recipe's serving, on a file of this version
            statements << "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories) "
                          "VALUES (1, 1, '2024-03-15', 1, 92001, 1, 100)";
        else
            statements << "UPDATE version_info SET Version = 2.6";
        QString file = core::mainDbFile();
        if (GetParam().door == Door::Restore) {
            EXPECT_TRUE(QDir().mkpath(media()));
            file = folders->dataDir() + QStringLiteral("/kept.dat");
            EXPECT_TRUE(QFile::copy(core::mainDbFile(), file));
        } else if (GetParam().door == Door::Import) {
            EXPECT_TRUE(QDir().mkpath(importFolder()));
            file = importFolder() + QStringLiteral("/tlg.dat");
            EXPECT_TRUE(QFile::copy(core::mainDbFile(), file));
            QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
        }
        platform::Database db;
        EXPECT_TRUE(db.open(file).ok());
        for (const QString& sql : statements)
            EXPECT_TRUE(db.execute(sql)) << qPrintable(db.lastError().text());
        const QList<QVariantList> before = servingRows(db);
        db.close();
        if (GetParam().door == Door::Import)
            changeDataFile(Profile);
        if (GetParam().door == Door::Restore) {
            EXPECT_TRUE(platform::ZipArchive::create(media() + QStringLiteral("/tlgbak.zip"),
                                                     {{QStringLiteral("tlg.dat"), file}})
                            .ok());
            changeDataFile(Profile);
        }
        return before;
    }

    bool journalDoor() const { return GetParam().door == Door::JournalExport; }

    void passJournalDoor(shell::frmMDI& mdi)
    {
        mdi.mnuViewDiary->trigger();
        settle();
        const QString path = folders->dataDir() + QStringLiteral("/meals.txt");
        responder.expectBox("Export Meals Data", Answer::Yes)
            .expectSaveFile("Export Meals Data", path)
            .expectBox("Export Data", Answer::No);
        mdi.mnuFileExportMeals->trigger();
        settle();
        EXPECT_TRUE(testsupport::readFile(path).contains("Loop 1 (1 Serv)"));
    }

    void passDoor()
    {
        installProgramHooks();
        if (journalDoor()) {
            QPointer<shell::frmMDI> mdi = runMain();
            ASSERT_TRUE(mdi);
            passJournalDoor(*mdi);
            return;
        }
        if (GetParam().door == Door::Start) {
            responder.expectBox(shell::MealTypesTitle, Answer::Ok).expectBox(shell::BackupNoticeTitle, Answer::Ok);
            runMain();
            return;
        }
        QPointer<shell::frmMDI> first = runMain();
        ASSERT_TRUE(first);
        if (GetParam().door == Door::Import) {
            responder.expectWindow<exchange::frmImport>([this](exchange::frmImport& window) {
                QTest::mouseClick(window.optImportPreviousVexa, Qt::LeftButton);
                window.txtImportFolder->setText(importFolder());
                QTest::mouseClick(window.cmdOK, Qt::LeftButton);
            });
            responder.expectBox(QStringLiteral("Continue with Import?"), Answer::Yes)
                .expectBox(QStringLiteral("Nothing Imported"), Answer::Ok);
            const QByteArray before = testsupport::readFile(core::mainDbFile());
            first->mnuFileImport->trigger();
            settle();
            EXPECT_TRUE(first.isNull()) << "the program started again";
            EXPECT_EQ(testsupport::readFile(core::mainDbFile()), before);
            return;
        }
        responder.expectWindow<exchange::frmRestore>(
            [this](exchange::frmRestore& window) {
                window.txtDirectory->setText(media());
                QTest::mouseClick(window.cmdOK, Qt::LeftButton);
            },
            Responder::Finish::Accept);
        responder.expectBox(QStringLiteral("Continue with Restore?"), Answer::Ok)
            .expectBox(QStringLiteral("Restore Complete"), Answer::Ok)
            .expectBox(shell::MealTypesTitle, Answer::Ok)
            .expectBox(shell::BackupNoticeTitle, Answer::Ok);
        first->mnuFileRestore->trigger();
        settle();
        EXPECT_TRUE(first.isNull()) << "the program started again on the restored file";
    }
};

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(testsupport::structureName(info.param.structure)) + "_" + doorName(info.param.door);
}

QList<Case> allCases()
{
    QList<Case> cases;
    for (Structure s : testsupport::allStructures())
        for (Door d : {Door::Start, Door::Restore, Door::Import, Door::JournalExport})
            cases << Case{s, d};
    return cases;
}

} // namespace

TEST_P(RecipeStructureProgram, EndsInBoundedTimeWithTheMainWindowAndEveryRecipeKeptOrServed)
{
    const QList<QVariantList> before = prepare();
    qint64 took = 0;
    bool cut = false;
    {
        testsupport::ScopedTimeBound bound(BoundMs);
        passDoor();
        took = bound.elapsedMs();
        cut = bound.cut();
    }
    EXPECT_FALSE(cut) << "still working after " << BoundMs << " ms";
    EXPECT_LT(took, BoundMs);
    ASSERT_TRUE(shell::shellState().MainWindow);
    EXPECT_TRUE(shell::shellState().MainWindow->isVisible());
    ASSERT_TRUE(core::MainDB().isOpen());
    EXPECT_EQ(core::MainDB().scalar("SELECT Version FROM version_info"), QVariant(2.7));
    if (journalDoor()) {
        EXPECT_EQ(servingRows(core::MainDB()), before) << "nothing works serving rows out";
        return;
    }
    const Structure structure = GetParam().structure;
    journal::NutrientModel model;
    ASSERT_TRUE(journal::LoadNutrientList(core::MainDB(), model) &&
                journal::FillSelectedNutrientsArray(core::MainDB(), model));
    EXPECT_EQ(catalogue::servingRowDifferences(core::MainDB(), model), QStringList())
        << "every recipe that does not contain itself is served";
    if (GetParam().door == Door::Import)
        return; // refused: the file as it was, checked above
    if (testsupport::cycleLength(structure) > 0) {
        EXPECT_EQ(servingRows(core::MainDB()), before) << "kept as stored";
        EXPECT_TRUE(logLines().contains(QStringLiteral("basMain, RecalcRecipes, Recipe 91001 contains itself: its "
                                                       "serving row is left as it was")))
            << logLines().join('\n').toStdString();
    } else {
        EXPECT_EQ(core::MainDB().scalar("SELECT Calories FROM meals_list WHERE MealID = ?", {testsupport::FirstServing})
                      .toDouble(),
                  *testsupport::expectedLoop1Calories(structure));
    }
}

INSTANTIATE_TEST_SUITE_P(StructureByDoor, RecipeStructureProgram, ::testing::ValuesIn(allCases()), caseName);

} // namespace recipestructures
} // namespace shelltest
