/*
 * Checks what was typed in the add dialog's visible frame before it is stored. The frame number
 * selects one rule function, which reads the boxes in a fixed order and ends at the first refusal
 * or fault; the outcome is then unpacked into a verdict for the caller. Some rules also rewrite
 * boxes while they pass, so the boxes should be read for storing only after validation. Several
 * rules depend on the ones before them: a date is parsed before it is looked up, and a text is
 * tested as numeric before it is made whole.
 */
#include "entry/AddRecValidation.h"

#include "core/DataAccess.h"
#include "core/MainState.h"
#include "core/NextID.h"
#include "core/NumberHelpers.h"
#include "journal/NutrientCatalogue.h"
#include "entry/EntryState.h"
#include "entry/FoodLabelOrder.h"
#include "entry/frmAddRec.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <QLineEdit>

#include <variant>

namespace entry {
namespace {

// A whole-number rule ran into a value it cannot convert: the rules stop there.
struct Fault {
    QString description;
};

// The outcome of one frame's rules: nothing, a refusal or a fault.
using Outcome = std::variant<std::monostate, AddRecRefusal, Fault>;

// A text of spaces alone counts as blank, so it cannot serve as a required name or description.
bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The highest number a set may get: 255 passes and 256 is refused. It is a double because it is
// compared with a parsed number.
constexpr double MostTargetSetID = 255;

// The range flag is left at its default of false; targetSetRules raises it itself.
AddRecRefusal refuse(QWidget* box, const QString& text, const QString& title) { return {box, text, title}; }

// The text as a 32-bit whole number, halves to even; nothing on overflow (a fault of the rules).
std::optional<int> wholeOf(const QString& text, QString& fault)
{
    // The error text is handed back through fault only on failure, and callers wrap it in a Fault,
    // which ends the rules without blaming a box.
    const core::WholeNumber number = core::textToLong(text);
    if (!number.ok()) {
        fault = core::conversionErrorText(number.error);
        return std::nullopt;
    }
    return number.value;
}

// A count of at most five characters from 0 to 30000 (calories, sets, reps, sort order).
// Optional counts pass when empty.
Outcome countRule(QLineEdit* box, bool optional, const QString& text, const QString& title)
{
    const QString value = box->text();
    // Only a truly empty optional box passes here; one holding spaces goes on to the number test.
    if (optional && value.isEmpty())
        return {};
    // The length is tested before the conversion, which keeps long digit strings away from the
    // 32-bit limit. "123456" is refused here, while "30001" has five characters and is refused by
    // the range below.
    if (!isNumericText(value) || value.size() > 5)
        return refuse(box, text, title);
    QString fault;
    const std::optional<int> whole = wholeOf(value, fault);
    if (!whole)
        return Fault{fault};
    // The rounded value is tested but not written back: "2.5" is judged as 2 and the box keeps
    // "2.5".
    if (*whole > 30000 || *whole < 0)
        return refuse(box, text, title);
    return {};
}

Outcome foodRules(frmAddRec& w)
{
    if (isBlank(w.txtAddRec0[0]->text()))
        return refuse(w.txtAddRec0[0], QObject::tr("Please enter a description for this food or meal."),
                      QObject::tr("Description Required"));
    // Editing a stored food keeps an empty value empty: "no value" is not 0.
    const bool keepEmpty = entryState().AddRecEditMode;
    // Box 0 is the description, so the nutrients start at 1. In edit mode a box of spaces becomes
    // empty and "abc" becomes "0"; when adding, both become "0". No nutrient box causes a refusal.
    for (int n = 1; n <= 35; ++n) {
        QLineEdit* box = w.txtAddRec0[n];
        if (keepEmpty && isBlank(box->text()))
            box->clear();
        else if (!isNumericText(box->text()))
            box->setText(QStringLiteral("0"));
    }
    return {};
}

Outcome targetSetRules(frmAddRec& w)
{
    if (isBlank(w.txtAddRec7[0]->text()))
        return refuse(w.txtAddRec7[0], QObject::tr("Please enter a description for this nutritional target."),
                      QObject::tr("Description Required"));
    // The set's number is the next one, and the data file numbers sets up to 255 only.
    if (units::parseNumber(core::GetNextID(QStringLiteral("nutrition_targets"), QStringLiteral("0"))).value_or(0)
        > MostTargetSetID)
        return refuse(w.txtAddRec7[0],
                      QObject::tr("No more target sets can be added: the data file numbers them up to 255 only.  "
                                  "Please delete a target set you no longer use and try again."),
                      QObject::tr("Too Many Target Sets"));
    // These range checks come before the clearing loop below, so each rule sees the text as it was
    // typed.
    for (int n = 1; n <= FoodLabelBoxes; ++n) {
        // Boxes without a limited range give an empty rule, which yields an empty reason and is
        // passed over.
        const core::ValueRule rule = targetBoxRule(w, n);
        if (const QString reason = rule ? rule(w.txtAddRec7[n]->text()) : QString(); !reason.isEmpty()) {
            AddRecRefusal refusal = refuse(w.txtAddRec7[n], reason, {});
            // The flag marks this as a range refusal, which is why the title is left empty.
            refusal.outOfRange = true;
            return refusal;
        }
    }
    // A nutrient without a usable number has no target.
    for (int n = 1; n <= 35; ++n)
        if (!isNumericText(w.txtAddRec7[n]->text()))
            w.txtAddRec7[n]->setText(QString());
    return {};
}

Outcome exerciseRules(frmAddRec& w)
{
    if (isBlank(w.txtAddRec1[0]->text()))
        return refuse(w.txtAddRec1[0], QObject::tr("Please enter a description for this exercise."),
                      QObject::tr("Description Required"));
    // Calories are required, while sets and reps may stay empty. Each outcome that is not a pass
    // is returned unchanged, be it a refusal or a fault, so later boxes are not looked at.
    Outcome outcome = countRule(w.txtAddRec1[3], false,
                                QObject::tr("Please enter a valid number of Calories burned for this exercise."),
                                QObject::tr("Invalid Number of Calories"));
    if (!std::holds_alternative<std::monostate>(outcome))
        return outcome;
    outcome = countRule(w.txtAddRec1[5], true,
                        QObject::tr("Please enter a valid number of Sets for this exercise (or leave the field blank "
                                    "if it does not apply)."),
                        QObject::tr("Invalid Number of Sets"));
    if (!std::holds_alternative<std::monostate>(outcome))
        return outcome;
    return countRule(w.txtAddRec1[6], true,
                     QObject::tr("Please enter a valid number of Reps for this exercise (or leave the field blank if "
                                 "it does not apply)."),
                     QObject::tr("Invalid Number of Reps"));
}

Outcome webSiteRules(frmAddRec& w)
{
    // The sort order is the one box tested in this frame, and it may not be empty.
    return countRule(w.txtAddRec2[2], false,
                     QObject::tr("Please enter a valid sort order for this site.  This will determine where the site "
                                 "appears in your links list."),
                     QObject::tr("Invalid Sort Order"));
}

// One row per profile and date in a journal table.
bool dayTaken(const QString& table, const QString& dateText)
{
    // For table notes and profile 3 this gives "notes.PersonID = 3 AND notes.ThisDate = " and the
    // date. The date text goes through SqlDate, so callers first make sure that it parses.
    const QString criteria = QStringLiteral("%1.PersonID = %2 AND %1.ThisDate = %3")
                                 .arg(table, core::mainState().CurrentPersonID, core::SqlDate(dateText));
    // The date is looked up only to learn whether a row exists; its value is not used.
    return !core::LookupValue(QStringLiteral("ThisDate"), table, criteria).isEmpty();
}

Outcome noteRules(frmAddRec& w)
{
    const QString date = w.txtAddRecDate3->text();
    if (!units::parseDate(date).isValid())
        return refuse(w.txtAddRecDate3, QObject::tr("Please choose or enter a valid date for this note."),
                      QObject::tr("Invalid Date"));
    // The lookup runs only for a date that parsed, and covers the current profile alone, so
    // another profile's note on that day does not count.
    if (dayTaken(QStringLiteral("notes"), date))
        return refuse(w.txtAddRecDate3,
                      QObject::tr("Unable to add the new note because a note already exists for this date."),
                      QObject::tr("Note Already Exists"));
    return {};
}

Outcome measurementsRules(frmAddRec& w)
{
    const QString date = w.txtAddRecDate4->text();
    if (!units::parseDate(date).isValid())
        return refuse(w.txtAddRecDate4,
                      QObject::tr("Please choose or enter a valid date for this set of measurements."),
                      QObject::tr("Invalid Date"));
    if (dayTaken(QStringLiteral("measurements"), date))
        return refuse(w.txtAddRecDate4,
                      QObject::tr("Unable to add the new measurements because a set of measurements already exists "
                                  "for this date."),
                      QObject::tr("Measurements Already Exist"));
    // The names stand in the order of the boxes: entry i names txtAddRec4[i] in the refusal. A box
    // moved without its name would be reported under the wrong measurement.
    const char* names[] = {"Chest Size", "Waist Size", "Hips Size", "Bicep Size", "Forearm Size", "Thigh Size",
                           "Calf Size", "Body Fat Percentage"};
    for (int i = 0; i < 8; ++i) {
        const std::optional<double> value = units::parseNumber(w.txtAddRec4[i]->text());
        // All eight are required. 0 passes, while an empty box, a text or a negative number is
        // refused.
        if (!value || *value < 0) {
            const QString name = QObject::tr(names[i]);
            return refuse(w.txtAddRec4[i],
                          QObject::tr("Please enter a valid %1 (a numeric value only, with no special characters).")
                              .arg(name),
                          QObject::tr("Invalid %1").arg(name));
        }
    }
    return {};
}

// Shared by two refusals: a negative part, and a height whose parts are both 0.
QString heightNotPositiveText()
{
    return QObject::tr("The height that you entered is invalid.  Please enter a positive value for your height.");
}

// A positive whole number in a profile box.
Outcome positiveRule(QLineEdit* box, const QString& notNumeric, const QString& notPositive, const QString& title)
{
    if (!isNumericText(box->text()))
        return refuse(box, notNumeric, title);
    QString fault;
    const std::optional<int> whole = wholeOf(box->text(), fault);
    if (!whole)
        return Fault{fault};
    // The test is on the rounded number: "0.5" becomes 0 and is refused, "1.5" becomes 2 and
    // passes.
    if (*whole < 1)
        return refuse(box, notPositive, title);
    return {};
}

// One part of the height: a whole number, 0 allowed (6 ft 0 in), never below 0.
Outcome heightPartRule(QLineEdit* box, std::optional<int>& whole)
{
    const QString title = QObject::tr("Invalid Height");
    if (!isNumericText(box->text()))
        return refuse(box,
                      QObject::tr("The height that you entered is invalid.  Please enter a numeric value for your "
                                  "height (with no special characters)."),
                      title);
    QString fault;
    // The number goes out through the parameter so that heightRules can judge both parts together.
    // It is set whenever this rule passes.
    whole = wholeOf(box->text(), fault);
    if (!whole)
        return Fault{fault};
    if (*whole < 0)
        return refuse(box, heightNotPositiveText(), title);
    return {};
}

// Either part may be 0 as long as the height as a whole is positive.
Outcome heightRules(frmAddRec& w)
{
    std::optional<int> parts[2];
    for (int part : {0, 1}) {
        // Boxes 2 and 3 hold the two parts. Both must pass before either is dereferenced below,
        // since a refused part may have no number.
        Outcome outcome = heightPartRule(w.txtAddRec5[2 + part], parts[part]);
        if (!std::holds_alternative<std::monostate>(outcome))
            return outcome;
    }
    // 6 and 0 pass, as do 0 and 11; 0 and 0 are refused, with the focus on the first part.
    if (*parts[0] == 0 && *parts[1] == 0)
        return refuse(w.txtAddRec5[2], heightNotPositiveText(), QObject::tr("Invalid Height"));
    return {};
}

Outcome profileMeasureRules(frmAddRec& w)
{
    // The goal weight is judged before the height, so with both wrong the goal is reported first.
    Outcome outcome = positiveRule(
        w.txtAddRec5[1],
        QObject::tr("The goal that you entered is invalid.  Please enter a numeric value for your goal weight."),
        QObject::tr("The goal that you entered is invalid.  Please enter a positive value for your goal weight."),
        QObject::tr("Invalid Goal Weight"));
    if (!std::holds_alternative<std::monostate>(outcome))
        return outcome;
    return heightRules(w);
}

Outcome profileLoginRules(frmAddRec& w)
{
    const bool loginMode = core::mainState().CrewLoginMode;
    QLineEdit* login = w.txtAddRec5[4];
    if (isBlank(login->text())) {
        if (loginMode)
            return refuse(login, QObject::tr("Please enter a Profile ID for this profile."),
                          QObject::tr("Profile ID Required"));
        // Outside login mode a blank ID is filled from the name, which profileRules has already
        // found not blank. Cutting it to 25 characters lets it pass the length test that follows.
        login->setText(w.txtAddRec5[0]->text().left(25));
    }
    // Exactly 25 characters pass; 26 are refused. The password has the same limit but may be
    // empty.
    if (login->text().size() > 25)
        return refuse(login,
                      QObject::tr("The Profile ID you have chosen is too long.  Please enter a Profile ID that has 25 "
                                  "characters or less."),
                      QObject::tr("Profile ID Too Long"));
    if (w.txtAddRec5[5]->text().size() > 25)
        return refuse(w.txtAddRec5[5],
                      QObject::tr("The Password you have chosen is too long.  Please enter a Password that has 25 "
                                  "characters or less."),
                      QObject::tr("Password Too Long"));
    // Only login mode requires the ID to be unused. The typed text is bound as a value, so an
    // apostrophe in it needs no escaping.
    if (loginMode && !core::LookupValueBound(QStringLiteral("PersonName"), QStringLiteral("people"),
                                             QStringLiteral("people.UserID = ?"), {login->text()})
                          .isEmpty())
        return refuse(login,
                      QObject::tr("The Profile ID you have chosen already exists.  Please choose a different Profile "
                                  "ID."),
                      QObject::tr("Profile ID Already Exists"));
    return {};
}

Outcome profileRules(frmAddRec& w)
{
    if (isBlank(w.txtAddRec5[0]->text()))
        return refuse(w.txtAddRec5[0], QObject::tr("Please enter a name for this profile."),
                      QObject::tr("Profile Name Required"));
    // The login rules come last because they may write into the ID box; a profile refused for its
    // name, measures or birth date leaves that box untouched.
    Outcome outcome = profileMeasureRules(w);
    if (!std::holds_alternative<std::monostate>(outcome))
        return outcome;
    if (!units::parseDate(w.txtBirthDate->text()).isValid())
        return refuse(w.txtBirthDate, QObject::tr("Please choose or enter a valid birth date for this profile."),
                      QObject::tr("Invalid Date"));
    return profileLoginRules(w);
}

Outcome recipeRules(frmAddRec& w)
{
    if (isBlank(w.txtAddRec6[0]->text()))
        return refuse(w.txtAddRec6[0], QObject::tr("Please enter a name for this recipe."),
                      QObject::tr("Recipe Name Required"));
    const std::optional<double> servings = units::parseNumber(w.txtAddRec6[1]->text());
    // Servings never cause a refusal: an empty, unreadable or negative number becomes "1", while 0
    // is kept.
    if (!servings || *servings < 0)
        w.txtAddRec6[1]->setText(QStringLiteral("1"));
    return {};
}

Outcome frameRules(frmAddRec& w)
{
    switch (w.frame()) {
    case FrameFood: return foodRules(w);
    case FrameExercise: return exerciseRules(w);
    case FrameWebSite: return webSiteRules(w);
    case FrameNote: return noteRules(w);
    case FrameMeasurements: return measurementsRules(w);
    case FrameProfile: return profileRules(w);
    case FrameRecipe: return recipeRules(w);
    case FrameTargetSet: return targetSetRules(w);
    // A frame without a case here has no rules and is accepted as it stands.
    default: return {};
    }
}

} // namespace

bool isNumericText(const QString& text) { return units::parseNumber(text).has_value(); }

core::ValueRule targetBoxRule(const frmAddRec& window, int box)
{
    const int nutrientId = foodLabelNutrientID(box);
    // Other nutrients get an empty rule, which callers must test before calling.
    if (!journal::isCaloriePercent(nutrientId))
        return {};
    QString name = window.lblAddRec7[box]->text();
    // The caption's closing colon is dropped so that the name reads well inside a sentence: "Fat:"
    // becomes "Fat".
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    // The id and the name are captured as copies, so the rule can outlive this call and does not
    // need the window. A caption changed later does not reach it.
    return [nutrientId, name](const QString& text) { return journal::targetRefusal(nutrientId, name, text); };
}

AddRecVerdict validateAddRecFrame(frmAddRec& window)
{
    const Outcome outcome = frameRules(window);
    AddRecVerdict verdict;
    // At most one of the two fields is filled. A pass matches neither branch and leaves the
    // verdict empty, which the caller reads as accepted.
    if (const auto* refusal = std::get_if<AddRecRefusal>(&outcome))
        verdict.refusal = *refusal;
    else if (const auto* fault = std::get_if<Fault>(&outcome))
        verdict.fault = fault->description;
    return verdict;
}

} // namespace entry
