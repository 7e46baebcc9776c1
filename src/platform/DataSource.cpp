/*
 * Keeps boxes, grids and the recordset's current row in step, in both directions. Recordset
 * signals run showFields, which fills the boxes. Typed text goes back through writePendingEdits,
 * which asks the attached controls first and then gathers the changed boxes into one edit, check
 * and update of the row. Cursor moves, a closing database, closing windows, finished dialogs and
 * lost focus start such writes, and the flag writing_ stops a second pass from starting inside the
 * first. A list of the live sources lets one static call write them all.
 */
#include "platform/DataSource.h"

#include "platform/BoundControl.h"
#include "platform/BoundField.h"
#include "platform/DataCombo.h"
#include "platform/Database.h"
#include "platform/FieldText.h"
#include "platform/SqlText.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

#include <sqlite3.h>

namespace platform {
namespace {

QList<DataSource*>& liveSources()
{
    static QList<DataSource*> sources;
    return sources;
}

} // namespace

DataSource::DataSource(Database& db, QObject* parent) : QObject(parent), db_(&db), rs_(db)
{
    liveSources().append(this);
    // Direct connections: the edits are written before the cursor or the connection goes.
    connect(&rs_, &Recordset::aboutToMove, this, [this] { writePendingEdits(); });
    connect(&db, &Database::aboutToClose, this, [this] { writePendingEdits(); });
    connect(&rs_, &Recordset::reset, this, [this] { showFields(true); });
    connect(&rs_, &Recordset::currentChanged, this, [this] { showFields(true); });
    connect(&rs_, &Recordset::rowChanged, this, [this](int row) {
        if (row == rs_.absolutePosition())
            showFields(false);
    });
}

DataSource::~DataSource()
{
    // Off the list first, so writeAllPendingEdits() can no longer reach an object that is being
    // destroyed.
    liveSources().removeAll(this);
    // The window's close normally wrote everything; boxes still alive are written quietly.
    writeFields();
}

Database* DataSource::database() const { return db_; }

void DataSource::setRecordSource(const QString& source, const SqlParams& params)
{
    source_ = source;
    params_ = params;
}

void DataSource::setUpdateTable(const QString& table, const QStringList& keyFields)
{
    if (table.isEmpty())
        rs_.clearUpdateTable();
    else
        rs_.setUpdateTable(table, keyFields);
}

bool DataSource::refresh()
{
    // What cannot be stored stays with the rows it belongs to, shown, rather than be read over.
    if (!writePendingEdits() && hasPendingEdits() && rs_.isOpen())
        return true;
    // The early return above needs both a failed write and an edit still pending: when the failed
    // write leaves nothing pending, the query runs again. That return gives true, emits no
    // refreshed() and leaves the write's error in lastError().
    lastError_ = {};
    const QString text = source_.trimmed();
    bool ok = true;
    if (text.isEmpty()) {
        rs_.close();
    } else if (SqlText::isPlainIdentifier(text)) {
        // A bare table name: the whole table, in key order.
        ok = readOnly_ ? rs_.open(QStringLiteral("SELECT * FROM %1").arg(SqlText::quoteIdentifier(text)), {},
                                  Recordset::Type::Snapshot)
                       : rs_.open(text, {}, Recordset::Type::Table);
    } else {
        ok = rs_.open(source_, params_, readOnly_ ? Recordset::Type::Snapshot : Recordset::Type::Dynaset);
    }
    if (!ok)
        lastError_ = rs_.lastError();
    // Emitted after a failed open as well, with lastError_ already set, so a listener has to check
    // before it counts on rows.
    Q_EMIT refreshed();
    return ok;
}

bool DataSource::writePendingEdits()
{
    if (writing_)
        return true; // joins the write that is running
    // Cleared again on each way out, so a later write is not mistaken for one that joins.
    QScopedValueRollback<bool> guard(writing_, true);
    bool ok = true;
    // Iterates a copy, because a write can run code that attaches or detaches controls; the
    // contains() test then skips one that has left since.
    const QList<BoundControl*> controls = controls_;
    for (BoundControl* control : controls) {
        if (controls_.contains(control) && control->hasPendingEdits())
            ok = control->writePendingEdits() && ok;
    }
    return writeFields() && ok;
}

bool DataSource::hasPendingEdits() const
{
    for (const BoundControl* control : controls_) {
        if (control->hasPendingEdits())
            return true;
    }
    // A changed read-only box does not count, in line with writeFields(), which would not store
    // it; otherwise it would stay pending for good.
    for (const BoundField* field : fields_) {
        if (field->dataChanged() && !field->isReadOnly())
            return true;
    }
    return false;
}

QString DataSource::pendingText() const
{
    QStringList lines;
    for (const BoundField* field : fields_) {
        if (field->dataChanged() && !field->isReadOnly())
            lines.append(field->dataField() + QStringLiteral(": ") + field->text());
    }
    return lines.join(u'\n');
}

Recordset::EditMode DataSource::editMode() const
{
    if (rs_.editMode() != Recordset::EditMode::None)
        return rs_.editMode();
    return hasPendingEdits() ? Recordset::EditMode::Edit : Recordset::EditMode::None;
}

void DataSource::cancelUpdate()
{
    // The recordset drops its edit first, so that showFields(true) at the end reads the row
    // without the values being thrown away.
    rs_.cancelUpdate();
    const QList<BoundControl*> controls = controls_;
    for (BoundControl* control : controls)
        control->discardPendingEdits();
    showFields(true);
}

ColumnInfo::Kind DataSource::kindOf(int fieldIndex) const
{
    return fieldIndex >= 0 && fieldIndex < rs_.columns().size() ? rs_.columns()[fieldIndex].kind
                                                                 : ColumnInfo::Kind::Unknown;
}

// The changed boxes go into one write of the current row.
bool DataSource::writeFields()
{
    QList<BoundField*> changed;
    for (BoundField* field : fields_) {
        if (field->dataChanged() && !field->isReadOnly() && field->widget())
            changed.append(field);
    }
    if (changed.isEmpty())
        return true;
    if (!rs_.hasCurrent()) {
        report(QStringLiteral("No current record to write the boxes to"));
        return false;
    }
    if (!rs_.edit()) {
        report(rs_.lastError());
        return false;
    }
    // One refused box does not stop the others: with three changed boxes and one bad value, the
    // other two are still set and written, and the method returns false at the end.
    bool refused = false;
    for (BoundField* field : changed) {
        const int index = rs_.fieldIndex(field->dataField());
        const auto value = field->value(kindOf(index));
        if (index < 0 || !value) {
            // Taken before show() puts the stored value back in the box, since the refusal message
            // is built from what was typed.
            const QString typed = field->text();
            field->show(rs_.valueAt(rs_.absolutePosition(), index));
            lastError_ = DbError{SQLITE_ERROR, SQLITE_ERROR,
                                 QStringLiteral("The value of %1 cannot be stored").arg(field->dataField()), source_};
            Q_EMIT valueRefused(FieldText::refusal(typed, field->dataField()));
            refused = true;
            continue;
        }
        if (!rs_.setField(index, *value))
            report(rs_.lastError());
    }
    // Runs after the setField() calls, so the check can see the new values in the row. A refusal
    // sets lastError_ directly and not through report(), so writeFailed is not emitted.
    if (writeCheck_ && !writeCheck_()) {
        lastError_ = DbError{SQLITE_ABORT, SQLITE_ABORT, QStringLiteral("The write was refused before it was made"), source_};
        rs_.cancelUpdate();
        return false;
    }
    if (!rs_.update()) {
        report(rs_.lastError());
        rs_.cancelUpdate();
        return false;
    }
    for (BoundField* field : changed)
        field->show(rs_.field(field->dataField())); // as stored: rounded, formatted
    Q_EMIT written();
    // A refused text is not what the user asked for: the door that wanted it written stops.
    return !refused;
}

// all: after a move or a new result every box shows the row; otherwise boxes with a change
// of their own keep it.
void DataSource::showFields(bool all)
{
    for (BoundField* field : fields_) {
        if (!all && field->dataChanged())
            continue;
        field->show(rs_.hasCurrent() ? rs_.field(field->dataField()) : QVariant());
    }
}

BoundField* DataSource::addField(QWidget* box, const QString& field)
{
    unbind(box);
    auto* bound = new BoundField(box, field, this);
    fields_.append(bound);
    // Leaving a box writes the changed boxes but not the attached controls. During a running
    // writePendingEdits() the focus change is ignored, as that pass ends with the boxes itself.
    connect(bound, &BoundField::focusLeft, this, [this] {
        if (!writing_)
            writeFields();
    });
    // The binding is only compared here, never read, so the pointer may be stale after unbind().
    connect(box, &QObject::destroyed, this, [this, bound] { fields_.removeAll(bound); });
    watchWindowOf(box);
    if (rs_.hasCurrent())
        bound->show(rs_.field(field));
    return bound;
}

BoundField* DataSource::bind(QLineEdit* box, const QString& field) { return addField(box, field); }
BoundField* DataSource::bind(QPlainTextEdit* box, const QString& field) { return addField(box, field); }
BoundField* DataSource::bind(QCheckBox* box, const QString& field) { return addField(box, field); }
BoundField* DataSource::bind(QLabel* box, const QString& field) { return addField(box, field); }

BoundField* DataSource::bind(DataCombo* box, const QString& field)
{
    return addField(box, field);
}

BoundField* DataSource::boundField(const QWidget* box) const
{
    for (BoundField* field : fields_) {
        if (field->widget() == box)
            return field;
    }
    return nullptr;
}

void DataSource::unbind(QWidget* box)
{
    if (BoundField* field = boundField(box)) {
        // Out of the list at once, but deleted from the event loop, so a signal of the field that
        // led here can still return into it.
        fields_.removeAll(field);
        field->deleteLater();
    }
}

void DataSource::attach(BoundControl* control, QWidget* widget)
{
    if (!controls_.contains(control))
        controls_.append(control);
    if (widget)
        watchWindowOf(widget);
}

void DataSource::detach(BoundControl* control) { controls_.removeAll(control); }

bool DataSource::writeAllPendingEdits()
{
    bool ok = true;
    // Copied and checked again per source, because a write may create or destroy other sources.
    const QList<DataSource*> sources = liveSources();
    for (DataSource* source : sources) {
        if (liveSources().contains(source))
            ok = source->writePendingEdits() && ok;
    }
    return ok;
}

// ---- closing windows ----

namespace {

DataSource::CloseWrite& closeWrite()
{
    static DataSource::CloseWrite write;
    return write;
}

} // namespace

void DataSource::setCloseWrite(CloseWrite write) { closeWrite() = std::move(write); }

bool DataSource::writeBeforeClose(QWidget* window)
{
    return closeWrite() ? closeWrite()(window, *this) : writePendingEdits();
}

void DataSource::watchWindowOf(QWidget* widget)
{
    widget->installEventFilter(this); // a later re-parenting changes the window
    watchWindow(widget->window());
}

void DataSource::watchWindow(QWidget* window)
{
    for (const QPointer<QWidget>& known : windows_) {
        if (known == window)
            return;
    }
    // QPointers to destroyed windows have turned null and are dropped here, so the list does not
    // grow with each window opened.
    windows_.removeAll(nullptr);
    windows_.append(window);
    window->installEventFilter(this);
    // A dialog that ends with accept or reject hides without a close event.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        connect(dialog, &QDialog::finished, this, [this] { writePendingEdits(); });
}

bool DataSource::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on bound widgets as well as on windows. A box built first and put into its
    // dialog later gets the dialog watched at this point; a close event counts only for objects in
    // windows_.
    if (event->type() == QEvent::ParentChange && watched->isWidgetType())
        watchWindow(static_cast<QWidget*>(watched)->window());
    else if (event->type() == QEvent::Close && windows_.contains(qobject_cast<QWidget*>(watched)) &&
             !writeBeforeClose(static_cast<QWidget*>(watched))) {
        // Refused, or failed and kept: the window stays, with what is left to store.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- errors ----

void DataSource::report(const DbError& error)
{
    lastError_ = error;
    Q_EMIT writeFailed(error.text());
}

void DataSource::report(const QString& message)
{
    report(DbError{SQLITE_ERROR, SQLITE_ERROR, message, source_});
}

} // namespace platform
