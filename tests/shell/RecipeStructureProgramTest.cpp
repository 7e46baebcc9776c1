// The recipe structures of the catalogue's table (support/RecipeStructures.h) through the whole
// program's doors that bring a data file in: the start on a file of the version before (its upgrade
// works every serving row out) and Restore Now of a backup holding one, which starts the program
// again on it. Each ends within the bound with the main window shown, a recipe that contains itself
// keeping its serving row, every other recipe served.
#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "core/MainDb.h"
#include "exchange/frmRestore.h"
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
#include <QTest>

using platform::Answer;
using tests::Responder;

namespace shelltest {
namespace recipestructures {
namespace {

constexpr int BoundMs = 5000;
using testsupport::Structure;

enum class Door { Start, Restore };

struct Case {
    Structure structure;
    Door door;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << testsupport::structureName(c.structure) << " x " << (c.door == Door::Start ? "Start" : "Restore");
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

    // The structure on the version before, in the data file or, for a restore, in a backup of it.
    QList<QVariantList> prepare()
    {
        QStringList statements = Profile + testsupport::structureStatements(GetParam().structure);
        statements << "UPDATE version_info SET Version = 2.6";
        QString file = core::mainDbFile();
        if (GetParam().door == Door::Restore) {
            EXPECT_TRUE(QDir().mkpath(media()));
            file = folders->dataDir() + QStringLiteral("/kept.dat");
            EXPECT_TRUE(QFile::copy(core::mainDbFile(), file));
        }
        platform::Database db;
        EXPECT_TRUE(db.open(file).ok());
        for (const QString& sql : statements)
            EXPECT_TRUE(db.execute(sql)) << qPrintable(db.lastError().text());
        const QList<QVariantList> before = servingRows(db);
        db.close();
        if (GetParam().door == Door::Restore) {
            EXPECT_TRUE(platform::ZipArchive::create(media() + QStringLiteral("/tlgbak.zip"),
                                                     {{QStringLiteral("tlg.dat"), file}})
                            .ok());
            changeDataFile(Profile);
        }
        return before;
    }

    void passDoor()
    {
        installProgramHooks();
        if (GetParam().door == Door::Start) {
            responder.expectBox(shell::MealTypesTitle, Answer::Ok).expectBox(shell::BackupNoticeTitle, Answer::Ok);
            runMain();
            return;
        }
        QPointer<shell::frmMDI> first = runMain();
        ASSERT_TRUE(first);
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
    return std::string(testsupport::structureName(info.param.structure)) +
           (info.param.door == Door::Start ? "_Start" : "_Restore");
}

QList<Case> allCases()
{
    QList<Case> cases;
    for (Structure s : testsupport::allStructures())
        for (Door d : {Door::Start, Door::Restore})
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
    const Structure structure = GetParam().structure;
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
