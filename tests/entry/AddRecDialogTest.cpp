/*
 * Drives the add-record dialog the way a user would: a named binding picks one of its frames, the
 * test fills that frame's boxes, moves the focus or presses a button, and then checks the boxes,
 * the message boxes and the stored values. Most tests build the dialog on the stack, prepare it
 * and activate it, in that order, because its boxes exist only once a frame has been chosen.
 * Options, login mode, edit mode and selected nutrients are shared application state, so they are
 * set before the dialog that reads them. Accepted input comes back through the shared entry state
 * or, in the login test, through the database.
 */
#include "EntryFixture.h"
#include "Typing.h"

#include "core/HealthCalcs.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "entry/AddRec.h"
#include "entry/EntryState.h"
#include "entry/FoodCalcs.h"
#include "entry/PrepareAddRecDialog.h"
#include "entry/frmAddRec.h"
#include "journal/NutrientModel.h"
#include "platform/LaunchRecorder.h"
#include "support/Responder.h"
#include "support/TextFit.h"
#include "units/NumberText.h"
#include "units/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <functional>

using entry::frmAddRec;
using testentry::click;
using testentry::EntryTest;
using testentry::FakeCaller;
using testentry::typeInto;
using tests::ModalRecord;
using tests::Responder;

namespace {

// Tests call prepare first, which chooses the frame, and then activate; leave comes last, since
// focus changes reach the boxes only in a shown, active window.
class AddRecDialogTest : public EntryTest {
protected:
    // The dialog as the preparation leaves it for a binding, from a window of that name.
    void prepare(frmAddRec& dialog, const QString& binding, const QString& form = "frmSetupLinks")
    {
        FakeCaller caller(form);
        // A fixed day keeps date-dependent results stable; the body fat test inserts a weighing
        // dated two days before it.
        caller.date = QDate(2024, 3, 3);
        // A failed ASSERT in a helper returns from the helper only, so the test itself would run
        // on with an unprepared dialog.
        ASSERT_TRUE(entry::prepareAddRecFrame(dialog, caller, binding));
    }
    // Shows the prepared dialog (its first activation runs) without a modal loop.
    static void activate(frmAddRec& dialog)
    {
        dialog.show();
        // Without an active window QApplication::focusWidget() is null and boxes get no focus
        // events, so the focus checks and the recalculations on leaving a box depend on this line.
        // Pending events are then processed so that the activation has run before the test goes
        // on.
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
    }
    // Leaves a box for the next one, as Tab does.
    static void leave(QLineEdit* from, QWidget* to)
    {
        // The box must hold the focus before it can lose it; the second call is what makes it
        // handle being left.
        from->setFocus(Qt::TabFocusReason);
        to->setFocus(Qt::TabFocusReason);
    }
};

} // namespace

TEST_F(AddRecDialogTest, FramesSizeTheWindowAroundThem)
{
    // Sizes are in twips and converted to pixels only where a widget is measured. okLeft is the
    // left edge of OK, and Cancel is expected 1320 twips further right: 4260 gives 5580.
    struct Case {
        const char* binding;
        int frame;
        double width;
        double okLeft;
        double height;
    };
    // The sums keep the parts of a height apart: the frame itself, then 240 + 375 + 240 + 360 =
    // 1215 twips around it. For datMealsList that makes 5505 + 1215 = 6720.
    const Case cases[] = {
        {"datMealsList", 0, 11070 + 90, 4260, 5505 + 240 + 375 + 240 + 360},
        {"datNutritionTargets", 7, 11070 + 90, 4260, 5145 + 240 + 375 + 240 + 360},
        {"datRecipes", 6, 6855, 2160, 3210},
        {"datNotes", 3, 6855, 2160, 3495 + 240 + 375 + 240 + 360},
        {"datPeople", 5, 6855, 2160, 4335 + 1215},
    };
    for (const Case& c : cases) {
        frmAddRec dialog;
        prepare(dialog, c.binding);
        EXPECT_EQ(dialog.txtFrame->text(), QString::number(c.frame));
        EXPECT_EQ(dialog.formWidth(), c.width) << c.binding;
        EXPECT_EQ(dialog.formHeight(), c.height) << c.binding;
        EXPECT_EQ(dialog.cmdOK->x(), units::twipsToPx(c.okLeft)) << c.binding;
        EXPECT_EQ(dialog.cmdCancel->x(), units::twipsToPx(c.okLeft + 1320)) << c.binding;
        // The widget's own height leaves out 360 twips of the form height, so 6720 is checked as
        // 6360.
        EXPECT_EQ(dialog.height(), units::twipsToPx(c.height - 360)) << c.binding;
        EXPECT_TRUE(dialog.rect().contains(dialog.fraAddRec[c.frame]->geometry())) << c.binding << " frame is cut";
        // The dialog is not shown in this test, so isVisible() would be false for every frame;
        // isVisibleTo tells whether a frame would appear along with the dialog.
        for (int f = 0; f < entry::AddRecFrameCount; ++f)
            EXPECT_EQ(dialog.fraAddRec[f]->isVisibleTo(&dialog), f == c.frame) << c.binding << " frame " << f;
    }
}

// Only the frame shown is built, and it opens with the focus on its first box, Tab ending on
// OK and Cancel, as when every frame was built at once.
TEST_F(AddRecDialogTest, TheShownFrameAloneIsBuiltAndTakesTheFocus)
{
    // The first box is looked up through a function because each case makes a new dialog, and its
    // box pointers are set only when the frame is built.
    struct Case {
        const char* binding;
        std::function<QWidget*(frmAddRec&)> firstBox;
    };
    const Case cases[] = {
        {"datMealsList", [](frmAddRec& w) { return w.txtAddRec0[0]; }},
        {"datActivitiesList", [](frmAddRec& w) { return w.txtAddRec1[0]; }},
        {"datLinks", [](frmAddRec& w) { return w.txtAddRec2[0]; }},
        {"datRecipes", [](frmAddRec& w) { return w.txtAddRec6[0]; }},
        {"datNutritionTargets", [](frmAddRec& w) { return w.txtAddRec7[0]; }},
    };
    for (const Case& c : cases) {
        frmAddRec dialog;
        prepare(dialog, c.binding);
        activate(dialog);
        // All the frame widgets exist, but only the current one may have children; a frame that is
        // not shown stays an empty container.
        for (int f = 0; f < entry::AddRecFrameCount; ++f)
            EXPECT_EQ(dialog.fraAddRec[f]->findChildren<QWidget*>().isEmpty(), f != dialog.frame())
                << c.binding << " frame " << f;
        ASSERT_NE(c.firstBox(dialog), nullptr) << c.binding;
        EXPECT_EQ(QApplication::focusWidget(), c.firstBox(dialog)) << c.binding;
        QList<QWidget*> tabStops;
        // The focus chain is a ring through the dialog, so the walk starts after it and stops on
        // coming back. It also holds labels, hidden widgets and disabled ones, hence the filter;
        // the policy is tested as a bit because StrongFocus includes TabFocus.
        for (QWidget* w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                tabStops.append(w);
        // Stops the test here if the chain is too short, since the checks below index from its
        // end.
        ASSERT_GE(tabStops.size(), 3) << c.binding;
        EXPECT_EQ(tabStops.front(), c.firstBox(dialog)) << c.binding;
        EXPECT_EQ(tabStops.at(tabStops.size() - 2), dialog.cmdOK) << c.binding;
        EXPECT_EQ(tabStops.back(), dialog.cmdCancel) << c.binding;
    }
}

TEST_F(AddRecDialogTest, NutrientBoxesShowTheirWholeValue)
{
    // A box too narrow scrolls its first digits away: "192.00" would read "92.00".
    for (const char* binding : {"datMealsList", "datNutritionTargets"}) {
        frmAddRec dialog;
        prepare(dialog, binding);
        activate(dialog);
        const auto& boxes = QString(binding) == "datMealsList" ? dialog.txtAddRec0 : dialog.txtAddRec7;
        // Boxes 1 to 34 hold the nutrient values; 0 is the description, and 35 is not shown when
        // adding. Rows of unused custom nutrients are hidden and skipped.
        for (int n = 1; n <= 34; ++n) {
            if (!boxes[n]->isVisible())
                continue;
            for (const char* value : {"192.00", "2.3456", "1234.56"})
                EXPECT_TRUE(tests::lineEditShowsWhole(*boxes[n], value)) << binding << " box " << n << " " << value;
        }
        // The window widens with the boxes: every control of the frame stays inside it.
        for (const QWidget* control : dialog.fraAddRec[dialog.frame()]->findChildren<QWidget*>())
            if (control->isVisible()) {
                // The corner is mapped into the dialog's coordinates, as a control's own rectangle
                // starts at 0,0. bottomRight() is the last pixel inside the rectangle, so a
                // control that ends exactly at the edge still passes.
                EXPECT_TRUE(dialog.rect().contains(control->mapTo(&dialog, control->rect().bottomRight())))
                    << binding << " " << control->objectName().toStdString();
            }
    }
}

TEST_F(AddRecDialogTest, OnlyTheCustomNutrientsInUseGetARow)
{
    // The slot in SelectedNutrients does not decide the row, the NutrientID does: slot 4 with ID
    // 29 brings up label and box 29. It has to be set before the dialog is prepared.
    journal::nutrientModel().SelectedNutrients[4].NutrientID = 29;
    journal::nutrientModel().SelectedNutrients[4].NutDescription = "Omega 3";
    for (const char* binding : {"datMealsList", "datNutritionTargets"}) {
        frmAddRec dialog;
        prepare(dialog, binding);
        activate(dialog);
        auto& labels = QString(binding) == "datMealsList" ? dialog.lblAddRec0 : dialog.lblAddRec7;
        auto& boxes = QString(binding) == "datMealsList" ? dialog.txtAddRec0 : dialog.txtAddRec7;
        // The custom rows are 28 to 32. With only ID 29 in use its two neighbours and the rest
        // must stay hidden, which also catches a row that is off by one.
        for (int n = 28; n <= 32; ++n) {
            EXPECT_EQ(labels[n]->isVisible(), n == 29) << binding << " " << n;
            EXPECT_EQ(boxes[n]->isVisible(), n == 29) << binding << " " << n;
        }
        EXPECT_EQ(labels[29]->text(), "Omega 3:");
        EXPECT_FALSE(boxes[35]->isVisible()) << "trans fat is not typed here";
    }
}

TEST_F(AddRecDialogTest, EditModeKeepsTheFoodsValues)
{
    // Edit mode skips the preparation: the frame is shown directly and the boxes are filled before
    // activation, so whatever activation overwrites would show up below.
    entry::entryState().AddRecEditMode = true;
    frmAddRec dialog;
    dialog.showFrame(0, "View/Edit All Nutrients");
    dialog.txtAddRec0[1]->setText("95");
    dialog.txtAddRec0[35]->setText("0.5");
    activate(dialog);
    EXPECT_EQ(dialog.windowTitle(), "View/Edit All Nutrients");
    EXPECT_EQ(dialog.txtAddRec0[1]->text(), "95");
    EXPECT_EQ(dialog.txtAddRec0[35]->text(), "0.5");
    // Box 2 was never filled, so a 0 or any other default in it would mean that activation had
    // written to the boxes.
    EXPECT_EQ(dialog.txtAddRec0[2]->text(), "") << "nothing is reset";
}

TEST_F(AddRecDialogTest, MetricProfilesStartAtOneMetreSixtySeven)
{
    // The unit options have to be in place before the preparation, because both the labels and the
    // starting height depend on them.
    core::options().UomID = 2;
    core::options().UomDisplay = "Kg";
    frmAddRec dialog;
    prepare(dialog, "datPeople");
    activate(dialog);
    EXPECT_EQ(dialog.txtAddRec5[2]->text(), "1");
    EXPECT_EQ(dialog.txtAddRec5[3]->text(), "67");
    EXPECT_EQ(dialog.lblAddRec5[2]->text(), "Meters");
    EXPECT_EQ(dialog.lblAddRec5[3]->text(), "Centimeters");
    EXPECT_EQ(dialog.lblAddRec5[1]->text(), "Kg");
    // The label is greyed while the box can still be reached by Tab, so the two states are checked
    // separately.
    EXPECT_TRUE(dialog.txtAddRec5[5]->focusPolicy() & Qt::TabFocus) << "the password is reached by Tab in every mode";
    EXPECT_FALSE(dialog.lblAddRec5[5]->isEnabled());
}

TEST_F(AddRecDialogTest, LoginModeAsksForAnIdOfItsOwn)
{
    core::mainState().CrewLoginMode = true;
    // Gives an existing person the ID that is typed later as "PAT"; the refusal shows that IDs are
    // compared without regard to case.
    exec("UPDATE people SET UserID = 'pat' WHERE PersonID = 5");
    FakeCaller admin("frmCrewProfileAdmin");
    admin.bind("datPeople", "SELECT * FROM people");
    Responder responder;
    // Everything is queued before AddRec is called, because that call returns only after the
    // dialog has closed. The window's steps run while it is open, and each refused OK uses up the
    // next expected box.
    responder
        .expectWindow<frmAddRec>([](frmAddRec& w) {
            EXPECT_TRUE(w.txtAddRec5[4]->isEnabled());
            EXPECT_EQ(w.lblAddRec5[8]->text(), "(Required)");
            EXPECT_EQ(w.lblAddRec5[9]->text(), "(Optional, but recommended)");
            typeInto(w.txtAddRec5[0], "Sam");
            typeInto(w.txtAddRec5[1], "150");
            typeInto(w.txtBirthDate, "1/2/1985");
            // Four presses of OK follow: no ID, one of 26 characters, one already taken, and then
            // a free one that closes the dialog. After each refusal the focus must be back on the
            // ID box.
            click(w.cmdOK);
            EXPECT_EQ(w.focusWidget(), w.txtAddRec5[4]);
            typeInto(w.txtAddRec5[4], QString(26, 'i'));
            click(w.cmdOK);
            EXPECT_EQ(w.focusWidget(), w.txtAddRec5[4]);
            typeInto(w.txtAddRec5[4], "PAT");
            click(w.cmdOK);
            EXPECT_EQ(w.focusWidget(), w.txtAddRec5[4]);
            typeInto(w.txtAddRec5[4], "sam");
            click(w.cmdOK);
        })
        .expectBox("Profile ID Required", platform::Answer::Ok)
        .expectBox("Profile ID Too Long", platform::Answer::Ok)
        .expectBox("Profile ID Already Exists", platform::Answer::Ok);
    entry::AddRec(admin, "datPeople");
    EXPECT_EQ(scalar("SELECT UserID FROM people WHERE PersonName = 'Sam'").toString(), "sam");
    // A password left blank is stored as NULL and not as an empty string.
    EXPECT_TRUE(scalar("SELECT Password FROM people WHERE PersonName = 'Sam'").isNull()) << "no password typed";
}

TEST_F(AddRecDialogTest, EachFramesRulesRefuseWithTheirOwnWords)
{
    // An empty text means that only the title is compared for that case.
    struct Case {
        const char* binding;
        std::function<QLineEdit*(frmAddRec&)> box;
        QString typed;
        QString title;
        QString text;
    };
    // The calorie cases sit around the accepted range: 30001 is refused here while 30000 passes in
    // UsableCountsPass. Calories may not be blank, whereas the messages for sets and reps allow
    // it. Goal weight and height each have one wording for a value that is not positive and
    // another for text that is no number.
    const QList<Case> cases{
        {"datActivitiesList", [](frmAddRec& w) { return w.txtAddRec1[3]; }, "30001", "Invalid Number of Calories",
         "Please enter a valid number of Calories burned for this exercise."},
        {"datActivitiesList", [](frmAddRec& w) { return w.txtAddRec1[3]; }, "-1", "Invalid Number of Calories", {}},
        {"datActivitiesList", [](frmAddRec& w) { return w.txtAddRec1[3]; }, "123456", "Invalid Number of Calories", {}},
        {"datActivitiesList", [](frmAddRec& w) { return w.txtAddRec1[3]; }, "", "Invalid Number of Calories", {}},
        {"datActivitiesList", [](frmAddRec& w) { return w.txtAddRec1[5]; }, "lots", "Invalid Number of Sets",
         "Please enter a valid number of Sets for this exercise (or leave the field blank if it does not apply)."},
        {"datActivitiesList", [](frmAddRec& w) { return w.txtAddRec1[6]; }, "x", "Invalid Number of Reps",
         "Please enter a valid number of Reps for this exercise (or leave the field blank if it does not apply)."},
        {"datMeasurements", [](frmAddRec& w) { return w.txtAddRec4[2]; }, "-1", "Invalid Hips Size",
         "Please enter a valid Hips Size (a numeric value only, with no special characters)."},
        {"datMeasurements", [](frmAddRec& w) { return w.txtAddRec4[7]; }, "", "Invalid Body Fat Percentage", {}},
        {"datPeople", [](frmAddRec& w) { return w.txtAddRec5[1]; }, "0.4", "Invalid Goal Weight",
         "The goal that you entered is invalid.  Please enter a positive value for your goal weight."},
        {"datPeople", [](frmAddRec& w) { return w.txtAddRec5[1]; }, "heavy", "Invalid Goal Weight",
         "The goal that you entered is invalid.  Please enter a numeric value for your goal weight."},
        {"datPeople", [](frmAddRec& w) { return w.txtAddRec5[3]; }, "-1", "Invalid Height",
         "The height that you entered is invalid.  Please enter a positive value for your height."},
        {"datPeople", [](frmAddRec& w) { return w.txtAddRec5[2]; }, "-2", "Invalid Height",
         "The height that you entered is invalid.  Please enter a positive value for your height."},
        {"datPeople", [](frmAddRec& w) { return w.txtAddRec5[3]; }, "tall", "Invalid Height",
         "The height that you entered is invalid.  Please enter a numeric value for your height (with no special "
         "characters)."},
        {"datPeople", [](frmAddRec& w) { return w.txtAddRec5[5]; }, QString(26, 'p'), "Password Too Long",
         "The Password you have chosen is too long.  Please enter a Password that has 25 characters or less."},
        {"datRecipes", [](frmAddRec& w) { return w.txtAddRec6[0]; }, "  ", "Recipe Name Required",
         "Please enter a name for this recipe."},
        {"datNutritionTargets", [](frmAddRec& w) { return w.txtAddRec7[0]; }, "", "Description Required",
         "Please enter a description for this nutritional target."},
    };
    for (const Case& c : cases) {
        frmAddRec dialog;
        prepare(dialog, c.binding);
        Responder responder;
        responder.expectBox(c.title, platform::Answer::Ok);
        activate(dialog);
        // Fill what the earlier rules need, then the case's box (only the frame shown is built).
        const auto fill = [](QLineEdit* box, const char* text) {
            if (box)
                box->setText(text);
        };
        fill(dialog.txtAddRec1[0], "Exercise");
        fill(dialog.txtAddRec5[0], "Name");
        fill(dialog.txtAddRec5[1], "150");
        fill(dialog.txtBirthDate, "1/1/1990");
        fill(dialog.txtAddRec6[0], "Recipe");
        fill(dialog.txtAddRec7[0], "Set");
        QLineEdit* box = c.box(dialog);
        // Comes after the fills so that the bad value replaces the good one, as when "  " takes
        // the place of "Recipe". The other boxes stay valid and only the rule under test can
        // refuse.
        box->setText(c.typed);
        click(dialog.cmdOK);
        EXPECT_TRUE(dialog.isVisible()) << qPrintable(c.title);
        // The dialog's own focusWidget() is asked, which remembers its focused child even when the
        // window is not the active one.
        EXPECT_EQ(dialog.focusWidget(), box) << qPrintable(c.title);
        // The refused text is left selected, so the next key typed replaces it.
        EXPECT_EQ(box->selectedText(), c.typed) << qPrintable(c.title);
        const QList<ModalRecord> boxes = responder.records(ModalRecord::Kind::MessageBox);
        // Has to stop the test on a mismatch, because boxes[0] is read next.
        ASSERT_EQ(boxes.size(), 1) << qPrintable(c.title);
        EXPECT_EQ(boxes[0].icon, platform::Icon::Critical);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(boxes[0].text, c.text);
        }
        // A refused OK must not count as an entry: the caller would still see the dialog as
        // cancelled.
        EXPECT_TRUE(entry::entryState().AddRecCancelled);
        dialog.reject();
    }
}

// A height is refused only when it is no height at all; either part may be 0.
TEST_F(AddRecDialogTest, HeightWithOnePartZeroPassesAndNoHeightIsRefused)
{
    struct Case {
        const char* first;
        const char* second;
        bool passes;
    };
    // The rule looks at both parts together: 6 and 0 pass, 0 and 180 pass, and only 0 and 0 are
    // refused.
    for (const Case& c : {Case{"6", "0", true}, Case{"0", "180", true}, Case{"0", "0", false}}) {
        frmAddRec dialog;
        prepare(dialog, "datPeople");
        Responder responder;
        if (!c.passes)
            responder.expectBox("Invalid Height", platform::Answer::Ok);
        activate(dialog);
        dialog.txtAddRec5[0]->setText("Name");
        dialog.txtAddRec5[1]->setText("150");
        dialog.txtAddRec5[2]->setText(c.first);
        dialog.txtAddRec5[3]->setText(c.second);
        dialog.txtBirthDate->setText("1/1/1990");
        click(dialog.cmdOK);
        EXPECT_EQ(dialog.isVisible(), !c.passes) << c.first << " " << c.second;
        if (c.passes) {
            // The index in AddRecValues is the index of the box, and the text is handed over as
            // typed.
            EXPECT_EQ(entry::entryState().AddRecValues[2].toString(), c.first);
            EXPECT_EQ(entry::entryState().AddRecValues[3].toString(), c.second);
        } else {
            // When both parts are 0 neither is the wrong one, so the focus goes to the first.
            EXPECT_EQ(dialog.focusWidget(), dialog.txtAddRec5[2]);
            dialog.reject();
        }
    }
}

TEST_F(AddRecDialogTest, UsableCountsPass)
{
    // 30000 is the upper limit and 0 the lower one, both allowed. 12.5 shows that fractions pass
    // and are handed over unrounded.
    for (const char* calories : {"30000", "12.5", "0"}) {
        frmAddRec dialog;
        prepare(dialog, "datActivitiesList");
        activate(dialog);
        dialog.txtAddRec1[0]->setText("Run");
        dialog.txtAddRec1[3]->setText(calories);
        Responder responder;
        click(dialog.cmdOK);
        EXPECT_FALSE(dialog.isVisible()) << calories;
        EXPECT_EQ(entry::entryState().AddRecValues[3].toString(), calories);
    }
}

TEST_F(AddRecDialogTest, TheEstimatorFillsTheCaloriesFromTheGrams)
{
    frmAddRec dialog;
    prepare(dialog, "datMealsList");
    activate(dialog);
    auto set = [&](int box, const char* text) { dialog.txtAddRec0[box]->setText(text); };
    set(1, "200");
    set(3, "10");
    set(10, "20");
    set(13, "5");
    click(dialog.cmdCalcCal);
    // Pairs of calories and percentage for fat, carbohydrates and protein. With 200 calories in
    // total, 10 g of fat at 9 each give 90, or 45 %; 20 g of carbohydrates at 4 give 80, or 40 %;
    // 5 g of protein at 4 give 20, or 10 %.
    const int boxes[] = {2, 25, 23, 26, 24, 27};
    const char* expected[] = {"90", "45", "80", "40", "20", "10"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog.txtAddRec0[boxes[i]]->text(), expected[i]) << boxes[i];

    set(2, "100");
    Responder responder;
    // One answer for each of the three clicks below, in that order. The question comes up because
    // the six boxes already hold values; the first click, on boxes not yet estimated, expected
    // none.
    responder.expectBox("Overwrite Existing Values?", platform::Answer::No)
        .expectBox("Overwrite Existing Values?", platform::Answer::Cancel)
        .expectBox("Overwrite Existing Values?", platform::Answer::Yes);
    click(dialog.cmdCalcCal);
    EXPECT_EQ(dialog.txtAddRec0[2]->text(), "100") << "No keeps the values typed";
    EXPECT_EQ(dialog.txtAddRec0[25]->text(), "45") << "kept as well";
    set(25, "0");
    // Box 25 was set to 0 first because an estimate without Yes still fills boxes that are 0, as
    // EstimatorCases shows. That it stays 0 tells Cancel from No.
    click(dialog.cmdCalcCal);
    EXPECT_EQ(dialog.txtAddRec0[25]->text(), "0") << "Cancel changes nothing";
    click(dialog.cmdCalcCal);
    EXPECT_EQ(dialog.txtAddRec0[2]->text(), "90") << "Yes recomputes";
    EXPECT_EQ(responder.records().value(0).icon, platform::Icon::Question);
    EXPECT_EQ(responder.records().value(0).buttons, platform::Buttons::YesNoCancel);
}

TEST_F(AddRecDialogTest, EstimatorCases)
{
    using entry::FoodBoxes;
    auto boxes = [](const char* calories, const char* fat, const char* carbs, const char* protein) {
        // Every box starts as "0", so a case names only the inputs that matter to it.
        FoodBoxes b;
        b.fill("0");
        b[1] = calories;
        b[3] = fat;
        b[10] = carbs;
        b[13] = protein;
        return b;
    };
    FoodBoxes noTotal = boxes("0", "10", "20", "5");
    noTotal[2] = "50";
    // Without total calories nothing is estimated, not even the calories from 20 g of
    // carbohydrates, which would otherwise be 80.
    entry::estimateCalories(noTotal, false);
    EXPECT_EQ(noTotal[2], "50") << "kept without Yes";
    EXPECT_EQ(noTotal[23], "0");
    entry::estimateCalories(noTotal, true);
    EXPECT_EQ(noTotal[2], "0") << "with Yes all six become 0";

    // 2.5 g of fat at 9 calories are 22.5, and a half goes to the even neighbour, so 22 and not
    // 23. Rounding halves upward would break this case.
    FoodBoxes half = boxes("100", "2.5", "0", "0");
    entry::estimateCalories(half, false);
    EXPECT_EQ(half[2], "22") << "22.5 to the even neighbour";
    EXPECT_EQ(half[25], "22");

    // 90 calories from fat against a total of 0.3 would give 30000 %; the total is rounded first
    // and then counts as missing.
    FoodBoxes fraction = boxes("0.3", "10", "0", "0");
    entry::estimateCalories(fraction, false);
    EXPECT_EQ(fraction[25], "0") << "a total that is 0 as a whole number is no total";

    // Boxes 11 and 34 are taken off box 10: 10 - 4 - 8 is -2 and is held at 0, while 10 - 4 - 1.5
    // is 4.5 and rounds to 4.
    FoodBoxes net = boxes("0", "0", "10", "0");
    net[11] = "4";
    net[34] = "8";
    entry::recalcNetCarbs(net);
    EXPECT_EQ(net[33], "0") << "never below 0";
    net[34] = "1.5";
    entry::recalcNetCarbs(net);
    EXPECT_EQ(net[33], "4") << "4.5 to the even neighbour";
}

TEST_F(AddRecDialogTest, LeavingTheGramBoxesUpdatesTheirCalories)
{
    frmAddRec dialog;
    prepare(dialog, "datMealsList");
    activate(dialog);
    QLineEdit** b = dialog.txtAddRec0.data();
    typeInto(b[1], "200");
    typeInto(b[10], "30");
    // Leaving box 10 updates three others: net carbs 30, calories 30 * 4 = 120, and their share
    // 120 / 200 = 60 %.
    leave(b[10], b[11]);
    EXPECT_EQ(b[33]->text(), "30") << "net carbs follow";
    EXPECT_EQ(b[23]->text(), "120");
    EXPECT_EQ(b[26]->text(), "60");
    typeInto(b[11], "4");
    // Box 11 feeds the net carbs as well: 30 - 4 = 26.
    leave(b[11], b[12]);
    EXPECT_EQ(b[33]->text(), "26");

    typeInto(b[2], "50");
    typeInto(b[3], "8");
    // 8 g of fat would make 72 calories, but the 50 typed before are kept and the percentage is
    // worked out from them: 50 / 200 = 25 %.
    leave(b[3], b[4]);
    EXPECT_EQ(b[2]->text(), "50") << "calories from fat typed by the user stay";
    EXPECT_EQ(b[25]->text(), "25");
    b[23]->setText("7");
    b[3]->setFocus(Qt::TabFocusReason);
    b[4]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(b[25]->text(), "25") << "leaving without a change recomputes nothing";

    typeInto(b[13], "abc");
    // The text is cleaned to 0 before the calories are worked out, so box 24 is computed from 0
    // and not from "abc". A negative amount, tried next in box 7, becomes 0 too.
    leave(b[13], b[14]);
    EXPECT_EQ(b[13]->text(), "0") << "cleaned first";
    EXPECT_EQ(b[24]->text(), "0");
    typeInto(b[7], "-3");
    leave(b[7], b[8]);
    EXPECT_EQ(b[7]->text(), "0");
}

TEST_F(AddRecDialogTest, TheWaistGivesTheBodyFat)
{
    // The estimate needs a body weight as well as the waist, and takes it from a weighing on or
    // before the date in the dialog.
    exec("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (5, '2024-03-01', 180)");
    frmAddRec dialog;
    prepare(dialog, "datMeasurements", "frmDiary");
    activate(dialog);
    EXPECT_EQ(dialog.lblUom[0]->text(), "in.");
    EXPECT_EQ(dialog.lblUom[7]->text(), "");
    EXPECT_TRUE(dialog.chkBodyFat->isChecked());
    typeInto(dialog.txtAddRec4[1], "36");
    leave(dialog.txtAddRec4[1], dialog.txtAddRec4[2]);
    // The function returns a fraction and the box shows a percentage with two decimals. Calling
    // the same function here tests that the dialog passes the right inputs, not the formula
    // itself.
    const double expected = core::bodyFatFor(36, 180, 1, 1) * 100;
    // A result of 0 would look the same as the "0.00" shown when no weighing is found, and the
    // check after it would prove nothing.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(dialog.txtAddRec4[7]->text(), units::formatNumber(expected, "Fixed"));

    // 1 February lies before the weighing of 1 March, so no weight applies and the estimate falls
    // to 0.
    typeInto(dialog.txtAddRecDate4, "2/1/2024");
    typeInto(dialog.txtAddRec4[1], "40");
    leave(dialog.txtAddRec4[1], dialog.txtAddRec4[2]);
    EXPECT_EQ(dialog.txtAddRec4[7]->text(), "0.00") << "no weighing on or before that day";

    // With the box unchecked the percentage belongs to the user: a new waist must leave the typed
    // 21 alone.
    dialog.chkBodyFat->setChecked(false);
    typeInto(dialog.txtAddRec4[7], "21");
    typeInto(dialog.txtAddRec4[1], "44");
    leave(dialog.txtAddRec4[1], dialog.txtAddRec4[2]);
    EXPECT_EQ(dialog.txtAddRec4[7]->text(), "21");
}

TEST_F(AddRecDialogTest, RecipeServingsBelowZeroBecomeOne)
{
    frmAddRec dialog;
    prepare(dialog, "datRecipes");
    activate(dialog);
    // Negative numbers and text that is no number both become 1, but 0 is kept as typed.
    for (auto [typed, kept] : {std::pair{"-2", "1"}, {"many", "1"}, {"0", "0"}, {"6", "6"}}) {
        typeInto(dialog.txtAddRec6[1], typed);
        leave(dialog.txtAddRec6[1], dialog.txtAddRec6[0]);
        EXPECT_EQ(dialog.txtAddRec6[1]->text(), kept) << typed;
    }
}

TEST_F(AddRecDialogTest, TestLinkReportsABrowserThatFails)
{
    // Records the launch in place of opening a real browser, so it has to exist before the button
    // is clicked.
    platform::LaunchRecorder launches;
    frmAddRec dialog;
    prepare(dialog, "datLinks");
    activate(dialog);
    typeInto(dialog.txtAddRec2[1], "https://example.org/");
    click(dialog.cmdTestLink);
    ASSERT_EQ(launches.launches().size(), 1);
    EXPECT_EQ(launches.launches()[0].url, QUrl("https://example.org/"));

    launches.setFailing(true);
    Responder responder;
    // Help is pressed before OK, so the box has to offer it and still take an answer afterwards.
    responder.expectBox("Error Opening Web Browser", platform::Answer::Ok, Responder::Help::PressedFirst);
    click(dialog.cmdTestLink);
    const ModalRecord shown = responder.records().value(0);
    EXPECT_EQ(shown.text, "There was a problem opening your default web browser.  Please click Help for more "
                          "information.");
    EXPECT_EQ(shown.icon, platform::Icon::Critical);
    EXPECT_TRUE(shown.hasHelp);
    // A failed launch is only reported: the dialog stays open and the typed link is kept.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.txtAddRec2[1]->text(), "https://example.org/");
}

TEST_F(AddRecDialogTest, DateButtonsOpenThePickerForTheirBox)
{
    QStringList shownFor;
    // Stands in for the real calendar. The object name is what the responder's expectWindow looks
    // for, so the two must match.
    core::pendingHooks().NewDatePicker = [&](QWidget*) -> QDialog* {
        auto* picker = new QDialog;
        picker->setObjectName("frmCalendar");
        return picker;
    };
    frmAddRec dialog;
    prepare(dialog, "datPeople");
    activate(dialog);
    Responder responder;
    responder.expectWindow("frmCalendar", [&](QDialog&) {
        // Does what a picker does: it writes the chosen day into the box named as the shared date
        // target, which the date button must therefore set before the picker opens.
        shownFor << core::windowHelpersState().DateTarget->objectName();
        core::windowHelpersState().DateTarget->setText("7/4/1976");
    }, Responder::Finish::Accept);
    click(dialog.cmdBirthDate);
    // Comparing the whole list also checks that the picker opened exactly once.
    EXPECT_EQ(shownFor, QStringList{"txtBirthDate"});
    EXPECT_EQ(dialog.txtBirthDate->text(), "7/4/1976");
    EXPECT_EQ(dialog.focusWidget(), dialog.txtBirthDate);
}
