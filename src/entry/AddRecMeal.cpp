/*
 * Turns the food held in the add buffer into a stored row and moves the calling window onto it.
 * One run object stops a journal grid from redrawing, refuses a food the open recipe cannot take,
 * lays out a meals or recipe_detail row and writes it, then sets the window's date and finds the
 * row. The buffer in the entry state and the nutrient model must be filled before the call, since
 * both are read while the row is laid out. Once the row is written, later trouble is logged but no
 * longer changes the answer.
 */
#include "entry/AddRecMeal.h"

#include "catalogue/RecipeSetup.h"
#include "catalogue/RecipeTotals.h"
#include "core/DataAccess.h"
#include "core/MainDb.h"
#include "core/Logs.h"
#include "core/MainState.h"
#include "core/SaveError.h"
#include "entry/AddRecCaller.h"
#include "entry/AddRecSave.h"
#include "entry/FormCaller.h"
#include "entry/RowWriter.h"
#include "entry/ViewRules.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "platform/Modal.h"

#include <QHash>

namespace entry {
namespace {

const QString Recipes = QStringLiteral("frmRecipes");
const QString Meals = QStringLiteral("datMeals");
const QString RecipeDetail = QStringLiteral("datRecipeDetail");

void logAddRecMeal(const QString& text)
{
    core::LogError(QStringLiteral("basMain"), QStringLiteral("AddRecMeal"), text);
}

// The windows whose meals grid stops redrawing while a row is added; for other windows freeze does
// nothing.
bool isJournalWindow(const QString& form)
{
    return form == QLatin1String("frmDiary") || form == QLatin1String("frmPlanner") ||
           form == QLatin1String("frmQuickDiary");
}

// The 35 nutrients: the model's values, then the buffer's for the nutrients of the journal
// columns.
QHash<QString, QVariant> nutrientValues(const AddRecBuffer& values)
{
    const journal::NutrientModel& model = journal::nutrientModel();
    QHash<QString, QVariant> byField;
    for (int n = 1; n <= journal::NutrientCount; ++n) {
        const QString field = QLatin1String(journal::nutrientColumn(n)->fieldName);
        const std::optional<double>& value = model.NutrientInfo[n].Value;
        // A nutrient without a value is entered as null, neither left out nor 0, so an unknown
        // amount stays apart from none.
        byField.insert(field, value ? QVariant(journal::formatNutrient(*value, field)) : QVariant());
    }
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        // A slot whose id matches no catalogue column gives null here and is passed over, which
        // leaves the model's values as they are.
        const journal::NutrientColumn* column = journal::nutrientColumn(model.SelectedNutrients[slot].NutrientID);
        if (!column)
            continue;
        const QString field = QLatin1String(column->fieldName);
        // The field is inserted a second time, so the buffer's figure replaces the model's for
        // this nutrient; the order of the two loops matters.
        byField.insert(field, formattedNutrient(values[slot], field));
    }
    return byField;
}

// Places 12 and 13 of the buffer are the food's id and its amount, the same places mealRowLayout
// reads.
NewRow ingredientRowLayout(const AddRecBuffer& values, const QVariant& recipeId)
{
    NewRow row;
    row.table = QStringLiteral("recipe_detail");
    row.set(QStringLiteral("RecipeID"), recipeId);
    row.set(QStringLiteral("MealID"), values[12]);
    row.set(QStringLiteral("Servings"), values[13]);
    // The recipe's serving row follows its new ingredient in the same transaction.
    row.alongWith = catalogue::RecalcServingRowsOfMainDB;
    return row;
}

// One call of AddRecMeal.
class AddRecMealRun {
public:
    AddRecMealRun(AddRecCaller& caller, const QString& binding, const QString& foodName)
        : m_caller(caller), m_binding(binding), m_foodName(foodName)
    {
    }

    // False only when the row could not be stored.
    bool run()
    {
        freeze(true);
        std::optional<NewRow> row = newRow();
        // No row means a refused food or a recipe box that could not be read. Either was already
        // shown or logged, and nothing failed to be stored, so the answer is still true.
        if (!row) {
            close();
            return true;
        }
        const WriteResult written = writeNewRow(*row);
        if (!written.ok) {
            logAddRecMeal(written.error);
            // Redrawing resumes before the error box opens, so the grid is not left frozen behind
            // it.
            close();
            core::ShowSaveError(written.reason);
            return false;
        }
        // The row is stored from here on. When the date cannot be set the search is skipped, and
        // the answer stays true either way.
        if (followDate())
            findAndShow(written.id);
        close();
        return true;
    }

private:
    // Logs the caller's last error and answers false in every case, so it can end an "or"
    // expression or be returned directly.
    bool fail()
    {
        logAddRecMeal(m_caller.lastError());
        return false;
    }

    static QVariant foodId() { return entryState().AddRecValues[12]; }

    // The row as the user picked it: its day (a journal row's) and the food's name.
    QString shownRow() const
    {
        // An ingredient belongs to a recipe and not to a day, so it is named with a null date.
        const QDate day = m_binding == RecipeDetail ? QDate() : dateOf(entryState().AddRecValues[0]);
        const QString name = !m_foodName.isEmpty()
            ? m_foodName
            : core::LookupValueBound(QStringLiteral("MealDesc"), QStringLiteral("meals_list"),
                                     QStringLiteral("MealID = ?"), {foodId()});
        return core::rowName(day, name);
    }

    bool mealsOfJournal() const { return m_binding == Meals && isJournalWindow(m_caller.formName()); }

    void freeze(bool frozen)
    {
        // The grid is told only of a change. After findAndShow has resumed drawing, for example,
        // the closing freeze(false) finds m_frozen already false and sends nothing.
        if (!mealsOfJournal() || m_frozen == frozen)
            return;
        m_frozen = frozen;
        m_caller.setRedraw(QStringLiteral("grdMeals"), !frozen);
    }

    std::optional<NewRow> newRow()
    {
        const AddRecBuffer& values = entryState().AddRecValues;
        const QString form = m_caller.formName();
        std::optional<QVariant> recipe;
        if (form == Recipes) {
            // The recipe comes from the window's box, not from the buffer. Without a readable
            // value there is no recipe to check against, so the run gives up before writing.
            recipe = m_caller.controlValue(QStringLiteral("cboRecipes"));
            if (!recipe) {
                fail();
                return std::nullopt;
            }
            // The second test runs only when the first passes, so the user sees at most one
            // refusal box.
            if (servesTheRecipe(*recipe, values[12]) || alreadyInRecipe(*recipe, values[12]))
                return std::nullopt;
        }
        // The binding picks the layout; the window's name only decides here whether a meals row is
        // marked as planned.
        NewRow row = m_binding == RecipeDetail
            ? ingredientRowLayout(values, recipe.value_or(QVariant()))
            : mealRowLayout(values, core::mainState().CurrentPersonID, form == QLatin1String("frmPlanner"));
        row.shown = shownRow();
        return row;
    }

    // The food's name in a box that refuses it as an ingredient; %1 in the text is the name.
    static void refuseIngredient(const QVariant& mealId, const QString& text, const QString& title)
    {
        const QString name = core::LookupValueBound(QStringLiteral("MealDesc"), QStringLiteral("meals_list"),
                                                    QStringLiteral("MealID = ?"), {mealId});
        platform::Modal::messageBox(text.arg(name), platform::Buttons::Ok, platform::Icon::Critical, title);
    }

    // A recipe's own serving row, or one of a recipe containing it, would count the recipe in itself.
    static bool servesTheRecipe(const QVariant& recipeId, const QVariant& mealId)
    {
        // If food 40 is the serving row of recipe 5, adding food 40 to recipe 5 ends here.
        if (!catalogue::servesRecipeItself(core::MainDB(), recipeId.toLongLong(), mealId.toLongLong()))
            return false;
        refuseIngredient(mealId,
                         QObject::tr("The food: \"%1\" is a serving of your current recipe, or of a recipe that "
                                     "contains it, so it cannot be part of your current recipe."),
                         QObject::tr("Recipe Cannot Contain Itself"));
        return true;
    }

    static bool alreadyInRecipe(const QVariant& recipeId, const QVariant& mealId)
    {
        // Servings is read only as a sign that the pair exists. If recipe 5 holds food 12 at 2
        // servings, the text is "2", the food is refused and the stored amount stays as it is.
        const QString servings =
            core::LookupValueBound(QStringLiteral("Servings"), QStringLiteral("recipe_detail"),
                                   QStringLiteral("RecipeID = ? AND MealID = ?"), {recipeId, mealId});
        if (servings.isEmpty())
            return false;
        refuseIngredient(mealId,
                         QObject::tr("The food: \"%1\" is already part of your current recipe.  If you need more of "
                                     "this food in this recipe, then try adjusting the serving size."),
                         QObject::tr("Food Already in Recipe"));
        return true;
    }

    bool followDate()
    {
        if (!followsTheNewRowsDay(m_caller.formName()))
            return true;
        // A window that follows the new row must show its day before the search, or the requery
        // could run for another day and miss the row.
        return m_caller.setTxtDate(dateOf(entryState().AddRecValues[0])) || fail();
    }

    bool findAndShow(qint64 id)
    {
        const bool ingredient = m_binding == RecipeDetail;
        // A food stands at most once in a recipe that passed alreadyInRecipe, so its id finds the
        // ingredient. The same food can be eaten twice in a day, so a meals row is found by its
        // own new id.
        const QString field = ingredient ? QStringLiteral("MealID") : QStringLiteral("RecordID");
        // The picker hands the food's id over as text; the ingredient row holds it as a number.
        const QVariant value = ingredient ? QVariant(entryState().AddRecValues[12].toLongLong()) : QVariant(id);
        const FindOutcome found = m_caller.requeryAndFind(m_binding, field, value);
        // Drawing resumes before the outcome is tested, so each return below leaves the grid live
        // and the focus moves on a visible row.
        freeze(false);
        if (found == FindOutcome::Failed)
            return fail();
        if (found == FindOutcome::NoMatch) {
            logAddRecMeal(QStringLiteral("Unable to find a match for criteria: %1=%2").arg(field, value.toString()));
            return false;
        }
        NewRowFocus focus;
        focus.control = ingredient ? QStringLiteral("grdRecipeDetail") : QStringLiteral("grdMeals");
        focus.column = 1;
        focus.selectText = ingredient;
        // The row is found by now, so a failed focus is logged without turning the result false.
        if (!m_caller.showNewRow(focus))
            fail();
        return true;
    }

    void close() { freeze(false); }

    AddRecCaller& m_caller;
    QString m_binding;
    QString m_foodName;
    bool m_frozen = false;
};

} // namespace

NewRow mealRowLayout(const AddRecBuffer& values, const QString& personId, bool planned)
{
    NewRow row;
    row.table = QStringLiteral("meals");
    row.idField = QStringLiteral("RecordID");
    row.personId = personId;
    row.set(QStringLiteral("PersonID"), personId);
    row.set(QStringLiteral("ThisDate"), values[0]);
    const QHash<QString, QVariant> nutrients = nutrientValues(values);
    for (int n = 1; n <= journal::NutrientCount; ++n) {
        const QString field = QLatin1String(journal::nutrientColumn(n)->fieldName);
        // All the nutrient columns are set, those without a value to null.
        row.set(field, nutrients.value(field));
    }
    row.set(QStringLiteral("MealTypeID"), values[11]);
    row.set(QStringLiteral("MealID"), values[12]);
    row.set(QStringLiteral("Amount"), values[13]);
    row.set(QStringLiteral("IsPlanned"), planned);
    return row;
}

bool AddRecMeal(AddRecCaller& caller, const QString& bindingName, const QString& foodName)
{
    return AddRecMealRun(caller, bindingName, foodName).run();
}

bool AddRecMeal(QWidget* window, const QString& bindingName, const QString& foodName)
{
    // The run keeps only a reference to the caller, so this object must live until the call
    // returns.
    FormCaller caller(window);
    return AddRecMeal(caller, bindingName, foodName);
}

} // namespace entry
