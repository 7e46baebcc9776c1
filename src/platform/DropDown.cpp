#include "platform/DropDown.h"

#include "platform/DataGrid.h"
#include "platform/GridCellText.h"
#include "platform/GridGeometry.h"
#include "platform/GridKeys.h"
#include "platform/GridRows.h"
#include "units/Twips.h"

#include <QDate>
#include <QScrollBar>
#include <QVBoxLayout>

#include <charconv>

namespace platform {

DropDown::DropDown(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::Box);
    list_ = new DataGrid(this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setAllowUpdate(false);
    list_->setRecordSelectors(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the list is as wide as its columns
    list_->rows_->setCursorCoupled(false);
    list_->setStyleSet(QStringLiteral("picked"), GridStyleSet{units::systemColorValue(units::SystemColor::Highlight),
                                                              units::systemColorValue(units::SystemColor::HighlightText)});
    list_->setActiveRowStyleSet(QStringLiteral("picked"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    list_->events().click = [this] { pickCurrent(); };
    list_->events().keyDown = [this](int& code, int) {
        if (code == GridKeys::Enter) {
            code = 0;
            pickCurrent();
        } else if (code == GridKeys::Escape) {
            code = 0;
            closeUp();
        } else if (code == GridKeys::Home || code == GridKeys::End) {
            // A list's first and last entries, as in every other list; a grid keeps them for its cells.
            const bool first = code == GridKeys::Home;
            code = 0;
            first ? list_->moveFirst() : list_->moveLast();
        }
    };
    connect(list_->rows_, &GridRows::reset, this, &DropDown::invalidate);
    connect(list_->rows_, &GridRows::rowChanged, this, &DropDown::invalidate);
    connect(list_->rows_, &GridRows::rowRemoved, this, &DropDown::invalidate);
}

DropDown::~DropDown() = default;

void DropDown::initColumnProps()
{
    if (initialized_)
        return;
    initialized_ = true;
    if (events_.initColumnProps)
        events_.initColumnProps();
}

GridColumns& DropDown::columns() { return list_->columns(); }

const GridColumns& DropDown::columns() const { return list_->columns(); }

void DropDown::setDataSource(DataSource* source)
{
    list_->setDataSource(source);
    invalidate();
}

DataSource* DropDown::dataSource() const { return list_->dataSource(); }

DropDown::Bookmark DropDown::addItem(const QString& tabbed)
{
    const Bookmark mark = list_->addItem(tabbed);
    invalidate();
    return mark;
}

void DropDown::removeAll()
{
    list_->removeAll();
    invalidate();
}

void DropDown::fillWithTexts(const QStringList& texts)
{
    if (columns().count() != 1)
        list_->columns().assign({GridColumnProps::make(QStringLiteral("Item"))});
    removeAll();
    for (const QString& text : texts)
        addItem(text);
}

int DropDown::rowCount() const { return list_->rows(); }

void DropDown::refresh()
{
    invalidate();
    list_->viewport()->update();
}

int DropDown::columnByName(const QString& name) const
{
    const int byName = columns().indexOf(name);
    return byName >= 0 ? byName : columns().indexOfField(name);
}

void DropDown::setDataFieldList(const QString& column)
{
    dataFieldList_ = column;
    invalidate();
}

void DropDown::setDataFieldToDisplay(const QString& column) { dataFieldToDisplay_ = column; }

int DropDown::valueColumn() const
{
    const int named = dataFieldList_.isEmpty() ? -1 : columnByName(dataFieldList_);
    return named >= 0 ? named : 0;
}

int DropDown::displayColumn() const
{
    const int named = dataFieldToDisplay_.isEmpty() ? -1 : columnByName(dataFieldToDisplay_);
    if (named >= 0)
        return named;
    return columns().count() > 1 ? 1 : 0;
}

namespace {

// A date list keys thousands of rows: the ISO text a date variant converts to ("yyyy-MM-dd"),
// written digit by digit rather than through the generic conversion and its formatting.
QString isoKeyOfDate(const QDate& date)
{
    const int year = date.year();
    if (!date.isValid() || year < 0 || year > 9999)
        return QStringLiteral("s") + date.toString(Qt::ISODate);
    const int fields[] = {year / 100, year % 100, -1, date.month(), -1, date.day()};
    QString key(QStringLiteral("s"));
    key.reserve(11);
    for (int field : fields) {
        if (field < 0) {
            key.append(QLatin1Char('-'));
            continue;
        }
        key.append(QLatin1Char(char('0' + field / 10)));
        key.append(QLatin1Char(char('0' + field % 10)));
    }
    return key;
}

} // namespace

// Ids compare as numbers when they are numbers ("1" in an AddItem row is the id 1).
// A number's key is its shortest exact digits: one per value, whatever type holds it, and
// quick to find for every cell of a long list.
QString DropDown::keyOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return isoKeyOfDate(value.toDate());
    bool number = false;
    const double d = value.toDouble(&number);
    if (number) {
        char key[32] = {'n'};
        const char* end = std::to_chars(key + 1, key + sizeof key, d).ptr;
        return QString::fromLatin1(key, end - key);
    }
    return QStringLiteral("s") + value.toString().toLower();
}

void DropDown::invalidate()
{
    cacheValid_ = false;
    cache_.clear();
    Q_EMIT rowsChanged();
}

void DropDown::buildCache() const
{
    if (cacheValid_)
        return;
    cache_.clear();
    const GridColumn& column = columns()[valueColumn()];
    for (int row = list_->rows() - 1; row >= 0; --row) // the first row of a value wins
        cache_.insert(keyOf(list_->rows_->value(row, column)), row);
    cacheValid_ = true;
}

int DropDown::rowOfValue(const QVariant& value) const
{
    if (!value.isValid() || value.isNull() || columns().count() == 0)
        return -1;
    buildCache();
    return cache_.value(keyOf(value), -1);
}

std::optional<QString> DropDown::displayText(const QVariant& value) const
{
    const int row = rowOfValue(value);
    if (row < 0)
        return std::nullopt;
    const GridColumn& shown = columns()[displayColumn()];
    return GridCellText::display(shown, list_->rows_->value(row, shown));
}

std::optional<QVariant> DropDown::valueForText(const QString& text) const
{
    const GridColumn& shown = columns()[displayColumn()];
    const GridColumn& stored = columns()[valueColumn()];
    const QString wanted = text.trimmed();
    for (int row = 0; row < list_->rows(); ++row) {
        if (GridCellText::display(shown, list_->rows_->value(row, shown)).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return list_->rows_->value(row, stored);
    }
    return std::nullopt;
}

DropDown::Bookmark DropDown::bookmark() const { return list_->bookmark(); }

bool DropDown::setBookmark(Bookmark row) { return list_->setBookmark(row); }

void DropDown::popupUnder(const QPoint& globalTopLeft, double widthTwips, const QVariant& current,
                          std::function<void(const QVariant&, const QString&)> picked)
{
    initColumnProps();
    picked_ = std::move(picked);
    const int row = rowOfValue(current);
    if (row >= 0)
        list_->moveTo(row, list_->col());
    // As wide as its columns (at least as the cell), as high as up to eight rows.
    double columnsWidth = 0;
    for (int i = 0; i < columns().count(); ++i)
        columnsWidth += columns()[i].isVisible() ? columns()[i].width() : 0;
    const int rows = qBound(1, rowCount(), 8);
    const int frames = 2 * (frameWidth() + list_->frameWidth());
    const int scrollBar = rowCount() > rows ? list_->verticalScrollBar()->sizeHint().width() : 0;
    const int width = listWidth_ > 0 ? units::twipsToPx(listWidth_)
                                     : qMax(units::twipsToPx(widthTwips), units::twipsToPx(columnsWidth) + frames + scrollBar);
    resize(qMax(60, width), GridGeometry(*list_).rowTop(rows) + frames + 4);
    move(globalTopLeft);
    if (events_.dropDown)
        events_.dropDown();
    dropped_ = true;
    show();
    list_->setFocus(Qt::PopupFocusReason);
    list_->ensureRowShown(list_->absolutePosition());
}

void DropDown::pickCurrent()
{
    const Bookmark mark = list_->bookmark();
    if (mark == 0)
        return;
    const QVariant value = list_->cellValue(valueColumn(), mark);
    const QString text = list_->cellText(displayColumn(), mark);
    auto picked = std::move(picked_);
    picked_ = nullptr;
    dropped_ = false; // CloseUp comes after Click
    hide();
    if (picked)
        picked(value, text);
    if (events_.click)
        events_.click();
    if (events_.closeUp)
        events_.closeUp();
}

void DropDown::closeUp() { hide(); }

void DropDown::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (!dropped_)
        return;
    dropped_ = false;
    picked_ = nullptr;
    if (events_.closeUp)
        events_.closeUp();
}

} // namespace platform
