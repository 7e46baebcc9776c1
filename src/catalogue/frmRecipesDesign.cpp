// The recipe window's controls: the recipe choice with its name and servings, the ingredients
// grid and the per-serving totals.

#include "catalogue/frmRecipes.h"

#include "catalogue/CatalogueControls.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridColumns.h"
#include "platform/ReaderNames.h"
#include "core/WindowHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace catalogue {

// Lays out the recipe dialog and fills in the widget pointers that the rest of frmRecipes works
// through. The constructor calls buildControls once, before Form_Load, which colours the two
// frames, captions the nutrient labels and binds the data sources to the boxes and the grid, so
// each of those widgets has to exist by then. The three build methods each make one section and
// hand it back for placing, setting the member pointers on the way. No data is read here: lists,
// rows and totals arrive through the sources and CalcRecipeTotals.
void frmRecipes::buildControls()
{
    cmdOK = button(tr("&OK"), QStringLiteral("cmdOK"), tr("Click here to close the recipe setup window"), this);
    cmdHelp = button(tr("&Help"), QStringLiteral("cmdHelp"), tr("Click here to get help with recipes"), this);
    pnlButtons = named(new QFrame(this), QStringLiteral("pnlButtons"));
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdHelp);
    pnlTools1 = named(new QFrame(this), QStringLiteral("pnlTools1"));
    auto* tools = new QHBoxLayout(pnlTools1);
    // The section is created as a child of the dialog; adding it to this layout moves it under
    // pnlTools1. The factors 3 and 2 share the spare width between ingredients and totals.
    tools->addWidget(buildIngredients(), 3);
    tools->addWidget(buildTotals(), 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildRecipeChoice());
    layout->addWidget(pnlTools1, 1);
    layout->addWidget(pnlButtons);
    resize(760, 520);
    // the recipe, its ingredients, then OK and Help (made first, read last)
    core::chainTabOrder({cboRecipes, cmdNewRecipe, cmdDeleteRecipe, cmdCopyRecipe, txtRecipeName, txtServings, grdRecipeDetail,
                         cmdNewRecipeDetail, cmdDeleteRecipeDetail, cmdOK, cmdHelp});
    // Has to come after the three sections are built, since it dereferences the list, the grid and
    // the buttons to connect them.
    wireControls();
}

// Builds the top section on a five-column grid: captions in column 0, fields across columns 1 to
// 3, the recipe buttons in column 4.
QWidget* frmRecipes::buildRecipeChoice()
{
    auto* box = new QWidget(this);
    cboRecipes = named(new platform::DataCombo(box), QStringLiteral("cboRecipes"));
    cboRecipes->columns().assign(
        {platform::GridColumnProps::make(QStringLiteral("MealID"), {}, QStringLiteral("MealID"), 0),
         platform::GridColumnProps::make(QStringLiteral("MealDesc"), tr("Recipe"), QStringLiteral("MealDesc"), 4000)});
    // The id stays a column though nobody sees it: it is the bound column, so cboRecipes->value()
    // gives the MealID that cboRecipes_Click searches for, while the name is what the user reads.
    cboRecipes->columns()[0].setVisible(false);
    cboRecipes->columns()[1].setElided(true);
    cboRecipes->setBoundColumn(QStringLiteral("MealID"));
    cboRecipes->setListField(QStringLiteral("MealDesc"));
    cboRecipes->setEditable(false);
    platform::setReaderName(cboRecipes, tr("Recipe"));
    cmdNewRecipe = button(tr("New"), QStringLiteral("cmdNewRecipe"), tr("Click here to add a new recipe"), box);
    cmdDeleteRecipe = button(tr("Delete"), QStringLiteral("cmdDeleteRecipe"),
                             tr("Click here to delete the currently selected recipe(s)"), box);
    cmdCopyRecipe = button(tr("Copy"), QStringLiteral("cmdCopyRecipe"), tr("Click here to make a duplicate of this recipe"),
                           box);
    txtRecipeName = named(new QLineEdit(box), QStringLiteral("txtRecipeName"));
    core::installInputRules(txtRecipeName, core::TextBoxRules, QString());
    txtServings = named(new QLineEdit(box), QStringLiteral("txtServings"));
    core::installInputRules(txtServings, core::TextBoxRules | core::InputRule::KeypadDecimal, QString());
    txtServings->setMaximumWidth(80);

    auto* layout = new QGridLayout(box);
    layout->addWidget(caption(tr("Select a Recipe:"), QStringLiteral("lblRecipes"), box), 0, 0);
    layout->addWidget(cboRecipes, 0, 1, 1, 3);
    // Made without a parent because box already has its layout; addLayout below takes ownership.
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdNewRecipe);
    commands->addWidget(cmdDeleteRecipe);
    commands->addWidget(cmdCopyRecipe);
    layout->addLayout(commands, 0, 4);
    layout->addWidget(caption(tr("Recipe Name:"), QStringLiteral("lblRecipeName"), box), 1, 0);
    layout->addWidget(txtRecipeName, 1, 1, 1, 3);
    layout->addWidget(caption(tr("# Servings in Recipe:"), QStringLiteral("lblServings"), box), 2, 0);
    auto* servings = new QHBoxLayout;
    servings->addWidget(caption(tr("This recipe makes a total of"), QStringLiteral("lblServings1"), box));
    servings->addWidget(txtServings);
    servings->addWidget(caption(tr("servings."), QStringLiteral("lblServings2"), box));
    servings->addStretch();
    layout->addLayout(servings, 2, 1, 1, 3);
    layout->setColumnStretch(1, 1);
    return box;
}

// Builds the ingredient grid and its two buttons. The column order matters: other methods address
// columns by number, and DummyColumn must stay the index of "Dummy".
QWidget* frmRecipes::buildIngredients()
{
    using platform::GridColumnProps;
    auto* box = new QGroupBox(tr("Ingredients/Foods Used:"), this);
    box->setObjectName(QStringLiteral("fraIngredients"));
    grdRecipeDetail = named(new platform::DataGrid(box), QStringLiteral("grdRecipeDetail"));
    grdRecipeDetail->setAccessibleName(tr("Ingredients/Foods Used"));
    grdRecipeDetail->columns().assign({
        GridColumnProps::make(QStringLiteral("MealDesc"), tr("Food Description"), QStringLiteral("MealDesc"), 3600),
        GridColumnProps::make(QStringLiteral("Servings"), tr("Srv"), QStringLiteral("Servings"), 700),
        GridColumnProps::make(QStringLiteral("Dummy"), QStringLiteral("Dummy"), {}, 200),
        GridColumnProps::make(QStringLiteral("RecipeID"), {}, QStringLiteral("RecipeID"), 0),
        GridColumnProps::make(QStringLiteral("MealID"), {}, QStringLiteral("MealID"), 0),
    });
    // With five columns and DummyColumn at 2, this hides 2, 3 and 4: Dummy, RecipeID and MealID.
    // Choosing a recipe or scrolling makes Dummy the current column, so neither visible cell is.
    for (int i = DummyColumn; i < grdRecipeDetail->columns().count(); ++i)
        grdRecipeDetail->column(i).setVisible(false);
    // The description comes from meals_list through the join, whereas edits go to recipe_detail,
    // so only the servings can be typed.
    grdRecipeDetail->column(0).setLocked(true);
    grdRecipeDetail->column(0).setElided(true);
    grdRecipeDetail->column(1).setAlignment(Qt::AlignRight);
    cmdNewRecipeDetail = button(tr("New"), QStringLiteral("cmdNewRecipeDetail"),
                                tr("Click here to add a new food for this recipe"), box);
    cmdDeleteRecipeDetail = button(tr("Delete"), QStringLiteral("cmdDeleteRecipeDetail"),
                                   tr("Click here to remove the currently selected food(s) from this recipe"), box);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(grdRecipeDetail, 1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdNewRecipeDetail);
    commands->addWidget(cmdDeleteRecipeDetail);
    commands->addStretch();
    layout->addLayout(commands);
    return box;
}

// Builds the totals with empty texts; Form_Load writes the nutrient names, CalcRecipeTotals the
// amounts and the servings note.
QGroupBox* frmRecipes::buildTotals()
{
    fraNutrientTotals = named(new QGroupBox(tr("Nutrient Totals: "), this), QStringLiteral("fraNutrientTotals"));
    lblNutrientTotals1 = caption(tr("Totals for 1 Serving"), QStringLiteral("lblNutrientTotals1"), fraNutrientTotals);
    lblNutrientTotals2 = caption(tr("(out of 1 servings)"), QStringLiteral("lblNutrientTotals2"), fraNutrientTotals);
    auto* layout = new QGridLayout(fraNutrientTotals);
    layout->addWidget(lblNutrientTotals1, 0, 0, 1, 2);
    layout->addWidget(lblNutrientTotals2, 1, 0, 1, 2);
    // Slots count from 1, leaving index 0 null. The two heading lines take grid rows 0 and 1, so
    // slot 1 lands on row 2 and slot 10 on row 11.
    for (int i = 1; i <= 10; ++i) {
        lblNut[i] = caption(QString(), arrayName("lblNut", i), fraNutrientTotals);
        pnlNut[i] = panel(QString(), arrayName("pnlNut", i), fraNutrientTotals);
        pnlNut[i]->setWordWrap(false);
        pnlNut[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        pnlNut[i]->setMinimumWidth(80);
        layout->addWidget(lblNut[i], i + 1, 0);
        layout->addWidget(pnlNut[i], i + 1, 1);
    }
    // Row 12, just below the last slot, is empty and absorbs spare height, which keeps the
    // nutrient rows together at the top.
    layout->setRowStretch(12, 1);
    return fraNutrientTotals;
}

} // namespace catalogue
