// The food picker's two grids, the row controls beside their current rows, the servings selector,
// the alphabet bar and the switch between the pages.

#include "catalogue/CatalogueControls.h"
#include "catalogue/FoodListQuery.h"
#include "catalogue/FoodSearch.h"
#include "catalogue/frmAddMeal.h"

#include "core/MainDb.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "units/NumberText.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QComboBox>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace catalogue {
namespace {

// Columns left of the split: the hidden MealID, the servings and the description, so that the
// description stays in view while the nutrients scroll.
constexpr int FrozenColumns = 3;
constexpr int FirstWholeButton = 7;
constexpr int OneServingButton = 8;
constexpr double Fractions[] = {0.125, 0.2, 0.25, 0.333, 0.5, 0.667, 0.75};

// The pattern "0.###": at most three decimals, rounded half away from zero, no trailing zeros.
QString servingsText(double servings)
{
    QString text = QLocale().toString(units::roundHalfAwayFromZero(servings, 3), 'f', 3);
    const QChar point = QLocale().decimalPoint().at(0);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(point))
        text.chop(1);
    return text;
}

} // namespace

void frmAddMeal::connectGrid(int index)
{
    platform::GridEvents& events = gridOf(index)->events();
    events.initColumnProps = [this, index] { initGridColumns(index); };
    events.click = [this, index] { grid_Click(index); };
    events.dblClick = [this, index] { grid_DblClick(index); };
    events.keyUp = [this, index](int&, int) { gridKeyUp(index); };
    events.rowColChange = [this, index](platform::Recordset::Bookmark, int) { gridRowColChange(index); };
    events.scroll = [this, index](int&) { gridScroll(index); };
    events.splitterMove = [this, index] { gridOf(index)->setSplitterPos(FrozenColumns); };
    events.error = [](platform::GridError, const QString&) {};
}

void frmAddMeal::initGridColumns(int index)
{
    platform::DataGrid* grid = gridOf(index);
    grid->setSplitterPos(FrozenColumns);
    setNutrientColumns(*grid);
    if (index != 0)
        return;
    const int position = sortPositionOf(foodSortItems(journal::nutrientModel()), sortKey());
    if (position > 0)
        grid->setLeftCol(leftColForSortPosition(position));
}

void frmAddMeal::grid_Click(int index)
{
    platform::DataGrid* grid = gridOf(index);
    if (bindingOf(index)->recordset().absolutePosition() == 0 && grid->selBookmarks().count() == 0)
        gridRowColChange(index);
    showRowDescription(index);
}

void frmAddMeal::grid_DblClick(int index)
{
    Q_UNUSED(index);
    AddPickedFoods();
    fraServings->hide();
}

void frmAddMeal::gridKeyUp(int index)
{
    showRowDescription(index);
}

// The description and the row controls follow the current row when it moved since they were
// last placed. A grid without rows shows none.
void frmAddMeal::showRowDescription(int index)
{
    platform::DataGrid* grid = gridOf(index);
    if (!bindingOf(index)->recordset().hasCurrent())
        return;
    if (grid->row() != rememberedRow(index)) {
        QLabel* panel = index == 0 ? pnlFoodDesc1 : pnlFoodDesc2;
        panel->setText(grid->column(2).text());
        ShowRowControls(index);
    }
    setRememberedRow(index, grid->row());
}

void frmAddMeal::gridRowColChange(int index)
{
    const platform::Recordset::Bookmark current = bindingOf(index)->recordset().bookmark();
    if (current != 0)
        gridOf(index)->selBookmarks().add(current);
}

// A list read again shows no row controls until the user reaches a row. Done before the events
// waiting behind the search or the rebuild run: keys typed meanwhile (Tab into the list, a move
// onto a row) place the row controls, and nothing takes them away afterwards.
void frmAddMeal::forgetRow(int index)
{
    (index == 0 ? pnlFoodDesc1 : pnlFoodDesc2)->setText(QString());
    setRememberedRow(index, -1);
    HideRowControls(index);
}

void frmAddMeal::gridScroll(int index)
{
    setRememberedRow(index, -1);
    HideRowControls(index);
}

void frmAddMeal::setRememberedRow(int index, int row)
{
    (index == 0 ? ListGridRow : SearchGridRow) = row;
}

void frmAddMeal::ShowRowControls(int index)
{
    if (index == 0 || index == 1) {
        platform::DataGrid* grid = gridOf(index);
        const int row = grid->row();
        if (row >= 0) {
            const int y = grid->y() + units::twipsToPx(grid->rowTop(row));
            cmdSelectFood[index]->move(cmdSelectFood[index]->x(), y - units::twipsToPx(30));
            txtServ[index]->move(txtServ[index]->x(), y + units::twipsToPx(15));
        }
    }
    cmdServ[index]->move(cmdServ[index]->x(), txtServ[index]->y());
    if (cmdSelectFood[index]->isHidden()) {
        cmdSelectFood[index]->show();
        txtServ[index]->show();
        cmdServ[index]->show();
    }
    txtServ[index]->setText(QStringLiteral("1"));
    fraServings->hide();
    resetServingsSelector();
    // The food the add button stands beside is the one it adds, however the row was reached: a
    // grid's only row is current without ever changing.
    if (index == 0 || index == 1)
        gridRowColChange(index);
}

void frmAddMeal::HideRowControls(int index)
{
    cmdSelectFood[index]->hide();
    txtServ[index]->hide();
    cmdServ[index]->hide();
    fraServings->hide();
}

void frmAddMeal::resetServingsSelector()
{
    for (int i = 0; i < FirstWholeButton; ++i)
        pshServings[i]->setChecked(false);
    for (int i = FirstWholeButton; i < int(pshServings.size()); ++i)
        pshServings[i]->setChecked(i == OneServingButton);
}

double frmAddMeal::shownFraction() const
{
    double fraction = 0;
    for (int i = 0; i < FirstWholeButton; ++i) {
        if (pshServings[i]->isChecked())
            fraction = Fractions[i];
    }
    return fraction;
}

int frmAddMeal::shownWhole() const
{
    int whole = 0;
    for (int i = FirstWholeButton; i < int(pshServings.size()); ++i) {
        if (pshServings[i]->isChecked())
            whole = i - FirstWholeButton;
    }
    return whole;
}

// Within each row of the selector one button at most is down; the box gets whole + fraction.
void frmAddMeal::pshServings_Click(int index)
{
    const bool whole = index >= FirstWholeButton;
    if (pshServings[index]->isChecked()) {
        for (int i = whole ? FirstWholeButton : 0; i < (whole ? int(pshServings.size()) : FirstWholeButton); ++i) {
            if (i != index)
                pshServings[i]->setChecked(false);
        }
    }
    const double fraction = shownFraction();
    const int wholeServings = shownWhole();
    QLineEdit* box = txtServ[SSTab1->currentIndex() == 0 ? 0 : 1];
    box->setText(fraction == 0 ? QString::number(wholeServings) : servingsText(wholeServings + fraction));
}

void frmAddMeal::pshAplha_Click(int index)
{
    const bool preLoadedOnly = listKind() == AllFoodLists;
    grdMealsList->selBookmarks().removeAll();
    ListGridRow = -1;
    HideRowControls(0);
    platform::Recordset& foods = datMealsList->recordset();
    if (!moveToFirstFoodByLetter(core::MainDB(), foods, lettersFrom(pshAplha, index),
                                 preLoadedOnly ? QStringLiteral("meals_list.RecordTypeID = 1") : QString(),
                                 initialOrderOf(listChoice(), preLoadedOnly)))
        return;
    grdMealsList->scroll(0, grdMealsList->row());
    grdMealsList->selBookmarks().add(foods.bookmark());
}

void frmAddMeal::SSTab1_Click()
{
    if (SSTab1->currentIndex() == 1) {
        txtFind->setFocus();
        grdMealsSearch->selBookmarks().removeAll();
    } else {
        grdMealsList->selBookmarks().removeAll();
    }
    ListGridRow = -1;
    SearchGridRow = -1;
    HideRowControls(0);
    HideRowControls(1);
}

} // namespace catalogue
