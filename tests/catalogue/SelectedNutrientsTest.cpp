#include "CatalogueFixture.h"

#include "catalogue/frmSelectedNutrients.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using catalogue::frmSelectedNutrients;
using platform::Answer;

namespace {

class SelectedNutrientsTest : public CatalogueTest {
protected:
    QVariant stored(const QString& column, int person = 1)
    {
        return value(QStringLiteral("SELECT %1 FROM selected_nutrients WHERE PersonID = ?").arg(column), {person});
    }
};

} // namespace

TEST_F(SelectedNutrientsTest, OpensOnTheLiveSelection)
{
    frmSelectedNutrients w;
    showWindow(w);
    EXPECT_EQ(w.windowTitle(), "Trimlog Vexa Nutrient Selections");
    // Shipped: Calories, Fat, Sat Fat, Chol, Sodium, Carbs, Fiber, Sugar, Protein, N Carb, all totalled.
    EXPECT_EQ(w.cboNutrient[0]->value().toInt(), 1);
    EXPECT_EQ(w.cboNutrient[0]->text(), "Calories (kcal)");
    EXPECT_EQ(w.txtNutrient[2]->text(), "Sat Fat");
    EXPECT_EQ(w.cboNutrient[9]->text(), "Net Carbs (Atkins) (g)");
    EXPECT_TRUE(w.chkNutrient[9]->isChecked());
    EXPECT_EQ(w.cboNutrient[4]->objectName(), "cboNutrient(4)");
    EXPECT_EQ(w.cmdOK->text(), "&Close");
}

TEST_F(SelectedNutrientsTest, TransFatIsNeverOfferedButNoneAndTheCustomValuesAre)
{
    frmSelectedNutrients w;
    platform::DropDown& list = w.cboNutrient[0]->list();
    EXPECT_EQ(list.rowCount(), 35);
    EXPECT_LT(list.rowOfValue(35), 0);
    EXPECT_GE(list.rowOfValue(0), 0);
    for (int custom = 28; custom <= 32; ++custom)
        EXPECT_GE(list.rowOfValue(custom), 0) << custom;
}

TEST_F(SelectedNutrientsTest, ChoosingProposesTheShortNameAndTotalsAndClosingStoresThem)
{
    {
        tests::Responder responder;
        frmSelectedNutrients w;
        showWindow(w);
        // A custom value is ticked; the title typed afterwards stays.
        pick(*w.cboNutrient[3], 28);
        EXPECT_EQ(w.txtNutrient[3]->text(), "Cust 1");
        EXPECT_TRUE(w.chkNutrient[3]->isChecked());
        EXPECT_TRUE(w.txtNutrient[3]->hasFocus());
        EXPECT_EQ(w.txtNutrient[3]->selectedText(), "Cust 1");
        QTest::keyClicks(w.txtNutrient[3], "Points");
        // "None" clears the totals box.
        pick(*w.cboNutrient[9], 0);
        EXPECT_EQ(w.txtNutrient[9]->text(), "None");
        EXPECT_FALSE(w.chkNutrient[9]->isChecked());
        // The same nutrient in two rows.
        pick(*w.cboNutrient[1], 1);
        EXPECT_EQ(stored("NutrientID2").toInt(), 3) << "nothing is stored before the window closes";
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(stored("NutrientID4").toInt(), 28);
    EXPECT_EQ(stored("NutDescription4").toString(), "Points");
    EXPECT_EQ(stored("NutTotal4").toInt(), 1);
    EXPECT_EQ(stored("NutrientID10").toInt(), 0);
    EXPECT_EQ(stored("NutDescription10").toString(), "None");
    EXPECT_EQ(stored("NutTotal10").toInt(), 0);
    EXPECT_EQ(stored("NutrientID1").toInt(), 1);
    EXPECT_EQ(stored("NutrientID2").toInt(), 1);
    EXPECT_EQ(stored("NutDescription2").toString(), "Cals");
    EXPECT_EQ(stored("NutrientID4", 100).toInt(), 19) << "the wizard's templates stay";

    // The journal's shown were read again from the stored row.
    const auto& shown = journal::nutrientModel().SelectedNutrients;
    EXPECT_EQ(shown[4].NutrientID, 28);
    EXPECT_EQ(shown[4].NutDescription, "Points");
    EXPECT_EQ(shown[10].NutrientID, 0);
    EXPECT_FALSE(shown[10].NutTotal);
}

TEST_F(SelectedNutrientsTest, ChoosingAgainReplacesATypedName)
{
    frmSelectedNutrients w;
    showWindow(w);
    typeInto(w.txtNutrient[0], "Energy");
    pick(*w.cboNutrient[0], 4);
    EXPECT_EQ(w.txtNutrient[0]->text(), "Protein");
}

TEST_F(SelectedNutrientsTest, TheCloseBoxStoresAndReloadsWithoutTheHandheldMessage)
{
    exec("INSERT INTO palm_selected_meals (MealID) VALUES (12)");
    {
        tests::Responder responder; // no box expected
        frmSelectedNutrients w;
        showWindow(w);
        typeInto(w.txtNutrient[0], "Energy");
        w.close();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(stored("NutDescription1").toString(), "Energy");
    EXPECT_EQ(journal::nutrientModel().SelectedNutrients[1].NutDescription, "Energy");
}

TEST_F(SelectedNutrientsTest, CloseWarnsAboutTheHandheldFoodsEvenWithoutChanges)
{
    exec("INSERT INTO palm_selected_meals (MealID) VALUES (12)");
    tests::Responder responder;
    responder.expectBox("Important!", Answer::Ok);
    frmSelectedNutrients w;
    showWindow(w);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    ASSERT_EQ(responder.records().size(), 1);
    const tests::ModalRecord& box = responder.records().first();
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_EQ(box.text, "IMPORTANT: If you changed anything regarding the nutrient selections, you will need to "
                        "re-install the food databases on your handheld.\r\n\r\nTo do this, choose \"Configure\" from "
                        "the \"Mobile\" menu, and then click the \"Re-install Foods\" button.");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SelectedNutrientsTest, WithoutHandheldFoodsCloseShowsNothing)
{
    tests::Responder responder;
    frmSelectedNutrients w;
    showWindow(w);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(responder.records().isEmpty());
    EXPECT_EQ(stored("NutDescription1").toString(), "Calories");
}
