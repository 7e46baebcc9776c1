// The food picker's name search (Search Now) and Find Next on the food list.

#include "catalogue/FoodSearch.h"
#include "catalogue/frmAddMeal.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

namespace catalogue {

void frmAddMeal::cmdFindFirst_Click()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const int found = runFoodSearch(core::MainDB(), txtFind->text(), &error);
    if (found < 0)
        core::LogError(QStringLiteral("frmAddMeal"), QStringLiteral("cmdFindFirst_Click"), error);
    grdMealsSearch->setRedraw(false);
    datMealsSearch->refresh();
    grdMealsSearch->selBookmarks().removeAll();
    forgetRow(1);
    QApplication::processEvents();
    grdMealsSearch->setRedraw(true);
    grdMealsSearch->column(2).setCaption(foodSearchCaption(datMealsSearch->recordset().recordCount()));
    QGuiApplication::restoreOverrideCursor();
}

void frmAddMeal::cmdFind_Click()
{
    const QString text = findNextText(txtFind->text());
    if (text != txtFind->text())
        txtFind->setText(text);
    if (text.trimmed().isEmpty())
        return;
    const SqlQuery criterion = findNextCriterion(text);
    platform::Recordset& foods = datMealsList->recordset();
    if (FindFromTop) {
        foods.findFirst(criterion.text, criterion.params);
        if (foods.noMatch()) {
            platform::Modal::messageBox(tr("No foods were found matching that description."));
            return;
        }
        FindFromTop = false;
        return;
    }
    foods.findNext(criterion.text, criterion.params);
    if (foods.noMatch())
        platform::Modal::messageBox(tr("No other foods were found matching that description."));
}

} // namespace catalogue
