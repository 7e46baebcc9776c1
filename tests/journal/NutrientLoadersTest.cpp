#include "DataFileFixture.h"

#include "core/PendingHooks.h"
#include "journal/NutrientLoaders.h"

using namespace journal;

namespace {

class NutrientLoadersTest : public DataFileTest {
protected:
    // The live selection: ids, short names and daily-total flags of slots 1 to 10.
    void writeSelection(const QVariantList& ids, const QVariantList& names, const QVariantList& totals)
    {
        QStringList columns{"PersonID"};
        QVariantList values{1};
        for (int k = 1; k <= 10; ++k) {
            columns << QString("NutrientID%1").arg(k) << QString("NutDescription%1").arg(k)
                    << QString("NutTotal%1").arg(k);
            values << ids.at(k - 1) << names.at(k - 1) << totals.at(k - 1);
        }
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << "?";
        exec("DELETE FROM selected_nutrients");
        exec(QString("INSERT INTO selected_nutrients (%1) VALUES (%2)").arg(columns.join(", "), marks.join(", ")),
             platform::SqlParams(values));
    }

    void loadCatalogue()
    {
        QString error;
        ASSERT_TRUE(LoadNutrientList(db, model, &error)) << error.toStdString();
    }

    NutrientModel model;
};

const QVariantList tenNames{"Cal", "Carb", "Fat", "Prot", "Fib", "SatF", "Sod", "Trans", "Mine", "None"};

} // namespace

TEST_F(NutrientLoadersTest, CatalogueFillsEveryNutrientByIdAndSkipsRowZero)
{
    model.NutrientInfo[16].Value = 7.5;
    loadCatalogue();
    EXPECT_EQ(model.NutrientInfo[1].NutFieldName, "Calories");
    EXPECT_EQ(model.NutrientInfo[1].NutUoMShort, "kcal");
    EXPECT_EQ(model.NutrientInfo[1].NutDescPlusUoM, "Calories (kcal)");
    EXPECT_EQ(model.NutrientInfo[16].NutFieldName, "SatFat");
    EXPECT_EQ(model.NutrientInfo[16].NutDescription, "Saturated Fat");
    EXPECT_EQ(model.NutrientInfo[16].NutUoMLong, "grams");
    EXPECT_EQ(model.NutrientInfo[16].Value, 0);
    EXPECT_EQ(model.NutrientInfo[35].NutFieldName, "TransFat");
    // Custom values have no unit: the empty column gives the empty text.
    EXPECT_EQ(model.NutrientInfo[28].NutUoMShort, "");
    // Row 0 ("None") is never loaded.
    EXPECT_EQ(model.NutrientInfo[0].NutDescription, "");
}

TEST_F(NutrientLoadersTest, CatalogueEntriesWithoutARowKeepWhatTheyHeld)
{
    exec("DELETE FROM nutrients WHERE NutrientID = 12");
    model.NutrientInfo[12].NutDescription = "kept";
    loadCatalogue();
    EXPECT_EQ(model.NutrientInfo[12].NutDescription, "kept");
    EXPECT_EQ(model.NutrientInfo[12].NutFieldName, "");
    EXPECT_EQ(model.NutrientInfo[13].NutFieldName, "VitaminB6");
}

TEST_F(NutrientLoadersTest, CatalogueFailureIsRaisedToTheCaller)
{
    exec("DROP TABLE nutrients");
    QString error;
    EXPECT_FALSE(LoadNutrientList(db, model, &error));
    EXPECT_TRUE(error.contains("nutrients")) << error.toStdString();
}

TEST_F(NutrientLoadersTest, SelectionFillsTheTenSlotsWithCatalogueNames)
{
    loadCatalogue();
    writeSelection({1, 2, 3, 4, 5, 16, 8, 35, 28, 0}, tenNames, {1, 1, 1, 1, 0, 1, 1, 0, 1, 0});
    // Another selection row (a diet-plan template) is never the live one.
    exec("INSERT INTO selected_nutrients (PersonID, NutrientID1) VALUES (100, 22)");
    QString error;
    ASSERT_TRUE(FillSelectedNutrientsArray(db, model, &error)) << error.toStdString();

    const auto& s = model.SelectedNutrients;
    EXPECT_EQ(s[1].NutrientID, 1);
    EXPECT_EQ(s[1].NutDescription, "Cal");
    EXPECT_TRUE(s[1].NutTotal);
    EXPECT_EQ(s[1].NutDescPlusUoM, "Calories (kcal)");
    EXPECT_EQ(s[5].NutrientID, 5);
    EXPECT_FALSE(s[5].NutTotal);
    EXPECT_EQ(s[6].NutDescPlusUoM, "Saturated Fat (g)");
    EXPECT_EQ(s[9].NutDescPlusUoM, "Custom 1");
    // Id 0 has the catalogue's "None" row.
    EXPECT_EQ(s[10].NutrientID, 0);
    EXPECT_EQ(s[10].NutDescPlusUoM, "None");
}

TEST_F(NutrientLoadersTest, SelectionOfAnIdOutsideTheCatalogueHasNoName)
{
    exec("DELETE FROM nutrients WHERE NutrientID = 34");
    writeSelection({34, 2, 3, 4, 5, 6, 7, 8, 9, 10}, tenNames, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    model.SelectedNutrients[1].NutDescPlusUoM = "old";
    ASSERT_TRUE(FillSelectedNutrientsArray(db, model));
    EXPECT_EQ(model.SelectedNutrients[1].NutrientID, 34);
    EXPECT_EQ(model.SelectedNutrients[1].NutDescPlusUoM, "");
}

TEST_F(NutrientLoadersTest, SelectionStopsAtANullAndKeepsTheLaterSlots)
{
    for (int k = 1; k <= 10; ++k)
        model.SelectedNutrients[std::size_t(k)] = {99, "old", false, "old (x)"};
    QVariantList names = tenNames;
    names[5] = QVariant(); // slot 6 has no short name
    writeSelection({1, 2, 3, 4, 5, 16, 8, 35, 28, 0}, names, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});

    QString error;
    EXPECT_FALSE(FillSelectedNutrientsArray(db, model, &error));
    EXPECT_TRUE(error.contains("NutDescription6")) << error.toStdString();
    const auto& s = model.SelectedNutrients;
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(s[std::size_t(k)].NutDescription, tenNames.at(k - 1).toString()) << k;
        EXPECT_TRUE(s[std::size_t(k)].NutTotal) << k;
    }
    // The failing slot keeps the field set before the failure, and its old fields after it.
    EXPECT_EQ(s[6].NutrientID, 16);
    EXPECT_EQ(s[6].NutDescription, "old");
    EXPECT_EQ(s[6].NutDescPlusUoM, "old (x)");
    for (int k = 7; k <= 10; ++k) {
        EXPECT_EQ(s[std::size_t(k)].NutrientID, 99) << k;
        EXPECT_EQ(s[std::size_t(k)].NutDescription, "old") << k;
    }
}

TEST_F(NutrientLoadersTest, SelectionWithoutItsRowIsAnError)
{
    exec("DELETE FROM selected_nutrients");
    QString error;
    EXPECT_FALSE(FillSelectedNutrientsArray(db, model, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(NutrientLoadersTest, NoTargetSetMeansNoTargetsAndNoRead)
{
    db.close(); // any read would fail
    model.NutrientTargets.fill(5);
    QString error;
    ASSERT_TRUE(LoadNutritionTargets(db, 0, model, &error)) << error.toStdString();
    for (int id = 1; id <= 35; ++id)
        EXPECT_EQ(model.NutrientTargets[std::size_t(id)], -1) << id;
}

TEST_F(NutrientLoadersTest, TargetsComeFromTheSetByFieldName)
{
    loadCatalogue();
    exec("DELETE FROM nutrition_targets");
    exec("INSERT INTO nutrition_targets (TargetID, TargetDesc, Calories, Fat, Fiber, Sodium, Custom2) "
         "VALUES (10, 'First', 1800, 50, 0, 2300, NULL)");
    exec("INSERT INTO nutrition_targets (TargetID, TargetDesc, Calories, Fat, TransFat) "
         "VALUES (30, 'Chosen', 2000, 65, 2.5)");
    ASSERT_TRUE(LoadNutritionTargets(db, 30, model));
    const auto& t = model.NutrientTargets;
    EXPECT_EQ(t[1], 2000);
    EXPECT_EQ(t[3], 65);
    EXPECT_EQ(t[35], 2.5);
    EXPECT_EQ(t[5], -1);  // empty column: no target
    EXPECT_EQ(t[29], -1);

    // A set with no row falls back to the table's first set; a 0 is a target of 0.
    ASSERT_TRUE(LoadNutritionTargets(db, 77, model));
    EXPECT_EQ(t[1], 1800);
    EXPECT_EQ(t[5], 0);
    EXPECT_EQ(t[8], 2300);
    EXPECT_EQ(t[35], -1);
}

TEST_F(NutrientLoadersTest, TargetsNeedTheCatalogue)
{
    exec("DELETE FROM nutrition_targets");
    exec("INSERT INTO nutrition_targets (TargetID, Calories) VALUES (30, 2000)");
    QString error;
    EXPECT_FALSE(LoadNutritionTargets(db, 30, model, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(NutrientLoadersTest, TargetsWithoutAnySetIsAnError)
{
    loadCatalogue();
    exec("DELETE FROM nutrition_targets");
    QString error;
    EXPECT_FALSE(LoadNutritionTargets(db, 30, model, &error));
    EXPECT_FALSE(error.isEmpty());
}

// ---- the program's procedures, on MainDB and the program's model

TEST_F(NutrientLoadersTest, TheStartUpHooksFillTheProgramsModel)
{
    core::resetPendingHooks();
    journal::installJournalHooks();
    const QStringList pending = core::pendingHookNames();
    for (const char* name : {"LoadNutrientList", "FillSelectedNutrientsArray", "LoadNutritionTargets"})
        EXPECT_FALSE(pending.contains(name)) << name;

    writeSelection({1, 2, 3, 4, 5, 16, 8, 35, 28, 0}, tenNames, {1, 1, 1, 1, 0, 1, 1, 0, 1, 0});
    exec("DELETE FROM nutrition_targets");
    exec("INSERT INTO nutrition_targets (TargetID, Calories, Fat) VALUES (12, 1900, 60)");
    core::mainState().NutTargetID = 12;
    core::pendingHooks().LoadNutrientList();
    core::pendingHooks().FillSelectedNutrientsArray();
    core::pendingHooks().LoadNutritionTargets();
    core::resetPendingHooks();

    const NutrientModel& m = nutrientModel();
    EXPECT_EQ(m.NutrientInfo[33].NutFieldName, "NetCarbs");
    EXPECT_EQ(m.SelectedNutrients[6].NutDescPlusUoM, "Saturated Fat (g)");
    EXPECT_EQ(m.NutrientTargets[1], 1900);
    EXPECT_EQ(m.NutrientTargets[3], 60);
    EXPECT_EQ(m.NutrientTargets[2], -1);
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(NutrientLoadersTest, ASelectionFailureWritesOneLogLine)
{
    writeSelection({1, 2, 3, 4, 5, QVariant(), 8, 35, 28, 0}, tenNames, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_FALSE(FillSelectedNutrientsArray());
    const QStringList lines = errorLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(" - frmDiaryFunctions, FillSelectedNutrientsArray, ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("NutrientID6")) << lines[0].toStdString();
    EXPECT_EQ(nutrientModel().SelectedNutrients[5].NutrientID, 5);
}

TEST_F(NutrientLoadersTest, TargetsOfTheProfilesSet)
{
    ASSERT_TRUE(LoadNutrientList());
    core::mainState().NutTargetID = 0;
    nutrientModel().NutrientTargets.fill(3);
    ASSERT_TRUE(LoadNutritionTargets());
    EXPECT_EQ(nutrientModel().NutrientTargets[1], -1);
    EXPECT_EQ(nutrientModel().NutrientTargets[35], -1);
}
