#include "platform/GridDeletion.h"

#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridRows.h"
#include "platform/GridStore.h"
#include "platform/Modal.h"
#include "platform/Transaction.h"

namespace platform {

QList<GridDeletion::Bookmark> GridDeletion::selectedRows() const
{
    QList<Bookmark> rows;
    for (Bookmark mark : grid_.selBookmarks_.items()) {
        if (grid_.rows_->rowOf(mark) >= 0)
            rows.append(mark);
    }
    return rows;
}

bool GridDeletion::confirmed(int count) const
{
    const QString question = count == 1 ? QStringLiteral("Delete the selected row?")
                                        : QStringLiteral("Delete the %1 selected rows?").arg(count);
    return Modal::messageBox(question, Buttons::YesNo, Icon::Question, QStringLiteral("Delete Rows")) == Answer::Yes;
}

int GridDeletion::deleteRows(const QList<Bookmark>& rows, int* after, DbError* failure)
{
    int deleted = 0;
    for (Bookmark mark : rows) {
        const int row = grid_.rows_->rowOf(mark);
        bool ok = false;
        if (DataSource* source = grid_.rows_->source()) {
            Recordset& rs = source->recordset();
            ok = rs.setBookmark(mark) && rs.deleteRecord();
            if (!ok)
                *failure = rs.lastError();
        } else {
            ok = grid_.rows_->removeRow(row);
        }
        if (!ok)
            break;
        ++deleted;
        *after = row;
    }
    return deleted;
}

int GridDeletion::deleteAsOneUnit(const QList<Bookmark>& rows, const AlongWith& alongWith, int* after)
{
    DataSource* source = grid_.rows_->source();
    DbError failure;
    if (!source || !source->database()) {
        const int deleted = deleteRows(rows, after, &failure);
        return deleted > 0 && (!alongWith || alongWith()) ? deleted : 0;
    }
    Transaction unit(*source->database());
    if (!unit.isActive())
        failure = unit.error();
    int deleted = !failure.isError() ? deleteRows(rows, after, &failure) : 0;
    const bool whole = !failure.isError() && deleted > 0 && (!alongWith || alongWith());
    if (whole && !unit.commit())
        failure = unit.error();
    if (whole && !failure.isError())
        return deleted;
    unit.rollback();
    if (deleted > 0)
        source->refresh(); // the rows that left the result are in the file again
    // Told once the file is no longer locked.
    if (failure.isError()) {
        grid_.deleteFailure_ = failure;
        grid_.raiseError(GridError::Delete, failure.text());
    }
    return 0;
}

bool GridDeletion::run(const AlongWith& alongWith)
{
    const QList<Bookmark> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    if (rows.contains(grid_.store_->row()))
        grid_.store_->forget();
    bool cancel = false;
    bool prompt = true;
    if (grid_.events_.beforeDelete)
        grid_.events_.beforeDelete(cancel, prompt);
    if (cancel || (prompt && !confirmed(int(rows.size()))))
        return false;
    const Bookmark lastRow = grid_.bookmark();
    const int lastCol = grid_.col_;
    int after = -1;
    ++grid_.movingCursor_; // one RowColChange at the end, not one per row
    const int deleted = deleteAsOneUnit(rows, alongWith, &after);
    if (deleted > 0 && grid_.rows() > 0)
        grid_.rows_->setCurrent(qMin(after, grid_.rows() - 1));
    --grid_.movingCursor_;
    grid_.selBookmarks_.removeAll();
    if (deleted == 0)
        return false;
    grid_.ensureRowShown(grid_.rows_->current());
    grid_.syncEditor();
    grid_.viewport()->update();
    if (grid_.bookmark() != lastRow)
        grid_.fireRowColChange(lastRow, lastCol);
    if (grid_.events_.afterDelete)
        grid_.events_.afterDelete();
    return true;
}

} // namespace platform
