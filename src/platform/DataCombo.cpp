#include "platform/DataCombo.h"

#include "platform/DataGrid.h"
#include "platform/DropDown.h"
#include "platform/FieldText.h"
#include "platform/GridCellText.h"
#include "platform/GridKeys.h"
#include "units/Twips.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

namespace platform {

DataCombo::DataCombo(QWidget* parent) : QWidget(parent)
{
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("text"));
    edit_->setReadOnly(true);
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("dropButton"));
    button_->setArrowType(Qt::DownArrow);
    // One Tab stop, as a combo box is: the keyboard drops the list with F4 or Alt+Down.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setAccessibleName(tr("Show the List"));
    list_ = new DropDown(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(button_, &QToolButton::clicked, this, [this] { setDroppedDown(true); });
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        if (events_.change)
            events_.change();
    });
    connect(list_, &DropDown::rowsChanged, this, &DataCombo::showValue);
    list_->events().closeUp = [this] {
        if (events_.closeUp)
            events_.closeUp();
    };
    list_->events().dropDown = [this] {
        if (events_.dropDown)
            events_.dropDown();
    };
}

DataCombo::~DataCombo() = default;

void DataCombo::initColumnProps()
{
    if (initialized_)
        return;
    initialized_ = true;
    if (events_.initColumnProps)
        events_.initColumnProps();
}

GridColumns& DataCombo::columns() { return list_->columns(); }

void DataCombo::setDataSource(DataSource* source)
{
    list_->setDataSource(source);
    showValue();
}

DataCombo::Bookmark DataCombo::addItem(const QString& tabbed) { return list_->addItem(tabbed); }

void DataCombo::removeAll()
{
    list_->removeAll();
    showValue();
}

int DataCombo::rowCount() const { return list_->rowCount(); }

void DataCombo::refresh()
{
    list_->refresh();
    showValue();
}

void DataCombo::setBoundColumn(const QString& column) { list_->setDataFieldList(column); }

void DataCombo::setListField(const QString& column) { list_->setDataFieldToDisplay(column); }

void DataCombo::setListWidth(double twips) { list_->setListWidth(twips); }

void DataCombo::setEditable(bool editable) { edit_->setReadOnly(!editable); }

void DataCombo::setValue(const QVariant& value)
{
    const bool changed = value != value_;
    value_ = value;
    showValue();
    if (changed)
        Q_EMIT valueChanged();
}

// The box shows the chosen row's text, and the list's current row is that row. A value the list
// does not hold (its rows gone with a new source) is shown as its column shows a value: a date in
// the program's date form, never in the stored one.
void DataCombo::showValue()
{
    const int row = list_->rowOfValue(value_);
    DataGrid& grid = list_->list();
    if (row >= 0) {
        const Bookmark mark = grid.addItemBookmark(row);
        grid.setBookmark(mark);
        edit_->setText(grid.columns()[list_->displayColumn()].cellText(mark));
        edit_->setCursorPosition(0);
    } else if (value_.isValid() && !value_.isNull()) {
        edit_->setText(columns().count() > list_->displayColumn()
                           ? GridCellText::display(columns()[list_->displayColumn()], value_)
                           : FieldText::toText(value_));
    } else {
        edit_->clear();
    }
}

QString DataCombo::text() const { return edit_->text(); }

void DataCombo::setText(const QString& text)
{
    const auto value = list_->valueForText(text);
    if (value) {
        setValue(*value);
        return;
    }
    edit_->setText(text);
}

DataCombo::Bookmark DataCombo::bookmark() const { return list_->rowOfValue(value_) >= 0 ? list_->bookmark() : 0; }

bool DataCombo::setBookmark(Bookmark row)
{
    DataGrid& grid = list_->list();
    if (!grid.setBookmark(row))
        return false;
    setValue(grid.columns()[list_->valueColumn()].cellValue(row));
    return true;
}

bool DataCombo::droppedDown() const { return list_->isDroppedDown(); }

void DataCombo::setDroppedDown(bool dropped)
{
    if (!dropped) {
        list_->closeUp();
        return;
    }
    if (droppedDown())
        return;
    initColumnProps();
    list_->popupUnder(mapToGlobal(QPoint(0, height())), units::pixelsToTwips(width()), value_,
                      [this](const QVariant& value, const QString& text) { choose(value, text, true); });
}

void DataCombo::choose(const QVariant& value, const QString& text, bool byUser)
{
    setValue(value);
    edit_->setText(text);
    if (byUser && events_.click)
        events_.click();
}

// Down and Up on the closed box choose the entry after or before the chosen one, as a combo box's
// keys do (the first entry when none is chosen), and raise Click as a choice from the list does.
void DataCombo::chooseBeside(int step)
{
    initColumnProps();
    const int chosen = list_->rowOfValue(value_);
    const int row = chosen < 0 ? 0 : chosen + step;
    if (row < 0 || row >= list_->rowCount() || row == chosen)
        return;
    DataGrid& grid = list_->list();
    const Bookmark mark = grid.addItemBookmark(row);
    choose(grid.columns()[list_->valueColumn()].cellValue(mark), grid.columns()[list_->displayColumn()].cellText(mark),
           true);
}

void DataCombo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    initColumnProps();
}

bool DataCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::MouseButtonPress && events_.mouseDown) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        events_.mouseDown(GridKeys::button(*mouse), GridKeys::shift(*mouse), units::pixelsToTwips(mouse->position().x()),
                          units::pixelsToTwips(mouse->position().y()));
    }
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            setDroppedDown(true);
            return true;
        }
        if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && key->modifiers() == Qt::NoModifier) {
            chooseBeside(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
