#include "platform/GridActiveCell.h"

#include "platform/DataGrid.h"
#include "platform/GridCellEditor.h"
#include "platform/GridStore.h"

namespace platform {

QString GridActiveCell::text() const
{
    if (grid_.editor_->isOpen())
        return grid_.editor_->text();
    return grid_.col_ >= 0 ? grid_.cellText(grid_.col_, grid_.bookmark()) : QString();
}

void GridActiveCell::setText(const QString& text)
{
    if (grid_.col_ < 0 || grid_.bookmark() == 0)
        return;
    if (grid_.editor_->isOpen())
        grid_.editor_->setText(text, true);
    else
        grid_.store_->userEdit(grid_.col_, text);
    grid_.viewport()->update();
}

int GridActiveCell::selStart() const { return grid_.editor_->selStart(); }

void GridActiveCell::setSelStart(int start) { grid_.editor_->setSelStart(start); }

int GridActiveCell::selLength() const { return grid_.editor_->selLength(); }

void GridActiveCell::setSelLength(int length) { grid_.editor_->setSelLength(length); }

QString GridActiveCell::selText() const { return grid_.editor_->selText(); }

void GridActiveCell::undo() { grid_.editor_->undo(); }

} // namespace platform
