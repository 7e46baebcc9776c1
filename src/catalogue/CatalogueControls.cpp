#include "catalogue/CatalogueControls.h"

#include "core/InputRulesFilter.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "platform/DataGrid.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>

namespace catalogue {

QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QLabel* caption(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* panel(const QString& text, const QString& name, QWidget* parent)
{
    QLabel* label = caption(text, name, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setWordWrap(true);
    label->setMargin(4);
    return label;
}

QPushButton* button(const QString& text, const QString& name, const QString& toolTip, QWidget* parent)
{
    auto* push = named(new QPushButton(text, parent), name);
    push->setToolTip(toolTip);
    push->setAutoDefault(false);
    return push;
}

QLineEdit* numberBox(const QString& name, QWidget* parent)
{
    auto* box = named(new QLineEdit(parent), name);
    core::installInputRules(box, core::NumberBoxRules, QString());
    return box;
}

void setNutrientColumns(platform::DataGrid& grid)
{
    const journal::NutrientModel& model = journal::nutrientModel();
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        platform::GridColumn& column = grid.column(QStringLiteral("Nut%1").arg(slot));
        const journal::SelectedNutrient& selected = model.SelectedNutrients[slot];
        const journal::NutrientColumn* nutrient = journal::nutrientColumn(selected.NutrientID);
        column.setDataField(nutrient ? QLatin1String(nutrient->fieldName) : QString());
        column.setCaption(nutrient ? selected.NutDescription : QString());
        column.setNumberFormat(nutrient ? journal::NutrientFormat(QLatin1String(nutrient->fieldName)) : QString());
    }
}

void addDraggedRow(platform::DataGrid& grid, int button, double x, double y)
{
    if (button != 1 || grid.whereIs(x, y) != platform::GridArea::RowSelector)
        return;
    const auto row = grid.rowBookmark(grid.rowContaining(y));
    if (row != 0)
        grid.selBookmarks().add(row);
}

void showGridPopup(platform::DataGrid& grid, int button, double x)
{
    if (button != 2)
        return;
    const int column = grid.colContaining(x);
    if (column >= 0)
        core::mainState().PopupColumn = grid.column(column).dataField();
    core::pendingHooks().ShowGridPopupMenu(&grid);
}

bool searchOnEnter(QEvent* event, QLineEdit* box, const std::function<void()>& search)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Selected before the search lets the waiting events run: what is typed behind the Enter
    // replaces the text, as on an idle program.
    box->selectAll();
    search();
    return true;
}

} // namespace catalogue
