#include "platform/GridColumn.h"

#include "platform/DataGrid.h"
#include "platform/DropDown.h"

namespace platform {

void GridColumn::changed()
{
    if (grid_)
        grid_->columnsChanged();
}

void GridColumn::repaint()
{
    if (grid_)
        grid_->viewport()->update();
}

void GridColumn::setCaption(const QString& caption)
{
    props_.caption = caption;
    changed();
}

void GridColumn::setDataField(const QString& field)
{
    props_.dataField = field;
    changed();
}

void GridColumn::setWidth(double twips)
{
    props_.width = qMax(0.0, twips);
    changed();
}

void GridColumn::setVisible(bool visible)
{
    props_.visible = visible;
    changed();
}

void GridColumn::setAlignment(Qt::Alignment alignment)
{
    props_.alignment = alignment & Qt::AlignHorizontal_Mask;
    repaint();
}

void GridColumn::setNumberFormat(const QString& format)
{
    props_.numberFormat = format;
    changed();
}

DropDown* GridColumn::dropDown() const { return static_cast<DropDown*>(props_.dropDown.data()); }

void GridColumn::setDropDown(DropDown* dropDown)
{
    props_.dropDown = dropDown;
    changed();
}

double GridColumn::left() const { return grid_ ? grid_->columnLeft(index_) : 0; }

QString GridColumn::text() const { return grid_ ? grid_->cellText(index_, grid_->bookmark()) : QString(); }

void GridColumn::setText(const QString& text)
{
    if (grid_)
        grid_->writeCellText(index_, text);
}

QVariant GridColumn::value() const { return grid_ ? grid_->cellValue(index_, grid_->bookmark()) : QVariant(); }

void GridColumn::setValue(const QVariant& value)
{
    if (grid_)
        grid_->writeCellValue(index_, value);
}

QString GridColumn::cellText(Bookmark row) const { return grid_ ? grid_->cellText(index_, row) : QString(); }

QVariant GridColumn::cellValue(Bookmark row) const { return grid_ ? grid_->cellValue(index_, row) : QVariant(); }

} // namespace platform
