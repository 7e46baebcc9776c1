#pragma once

#include "platform/DbError.h"
#include "platform/Recordset.h"
#include "platform/SqlParams.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {

class BoundControl;
class BoundField;
class DataCombo;
class Database;

// The data binding behind grids, lists and boxes: a record source (SQL text and its bound
// values, or a table name) on the program's one connection, the Recordset it yields, and the
// controls bound to it, which share its current row.
//
// Pending edits of the bound controls are written before the cursor leaves the row (a move,
// find, bookmark or addNew, from a control or from code), on refresh() and updateRecord(),
// when a window holding a bound control closes, when the database is about to close, and by
// writeAllPendingEdits() at shut-down. A write asked for while one is running joins it.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(Database& db, QObject* parent = nullptr);
    ~DataSource() override;

    Database* database() const;
    // Every binding uses the program's one connection; a file name is accepted and ignored.
    void setDatabaseName(const QString&) {}

    // Setting the source does not run it; refresh() does. It reads back exactly as set.
    void setRecordSource(const QString& source, const SqlParams& params = {});
    const QString& recordSource() const { return source_; }
    const SqlParams& recordSourceParams() const { return params_; }
    // A read-only source yields a snapshot (lists behind drop-downs and combos).
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    // For a join: the one table that edits and deletions go to, and its key.
    void setUpdateTable(const QString& table, const QStringList& keyFields = {});

    // Writes the pending edits, runs the source again and makes its first row current. A
    // source with no text gives an empty result and no error. False when the query failed. Edits
    // that cannot be written keep the rows they belong to: the source is not run again (another
    // day's rows wait until they are stored), and the boxes keep what was typed.
    bool refresh();
    // Writes the pending edits of every bound control to the current row now. False when a
    // write failed or a box's text was refused (valueRefused).
    bool updateRecord() { return writePendingEdits(); }
    bool writePendingEdits();
    bool hasPendingEdits() const;
    // What the changed boxes hold, one "field: text" line each (empty when nothing is pending).
    QString pendingText() const;
    // Run before the bound boxes' values, set into the current row, are written: false refuses the
    // write (the check has told why), and the boxes keep what was typed.
    void setWriteCheck(std::function<bool()> check) { writeCheck_ = std::move(check); }
    // Edit while a bound control holds a pending edit, else the recordset's own mode.
    Recordset::EditMode editMode() const;
    // Throws every pending edit of the bound controls and of the recordset away.
    void cancelUpdate();

    Recordset& recordset() { return rs_; }
    const Recordset& recordset() const { return rs_; }
    // The error of the last refresh or write that failed; cleared by the next refresh.
    const DbError& lastError() const { return lastError_; }

    // Boxes bound to a field of the current row; the source owns the binding.
    BoundField* bind(QLineEdit* box, const QString& field);
    BoundField* bind(QPlainTextEdit* box, const QString& field);
    BoundField* bind(QCheckBox* box, const QString& field);
    BoundField* bind(QLabel* box, const QString& field);
    BoundField* bind(DataCombo* box, const QString& field);
    BoundField* boundField(const QWidget* box) const;
    void unbind(QWidget* box);

    // Grids and other controls that keep pending edits of their own. The widget tells which
    // window's closing writes them.
    void attach(BoundControl* control, QWidget* widget);
    void detach(BoundControl* control);

    // Writes the pending edits of every live source (shut-down).
    static bool writeAllPendingEdits();

    // How the close of a window holding bound controls goes on: given the window and the source,
    // it writes the pending edits and, when that fails, answers whether the close goes on (having
    // thrown the edits away) or stops. Without one the close stops while a write fails. The
    // program installs one for every window.
    using CloseWrite = std::function<bool(QWidget* window, DataSource& source)>;
    static void setCloseWrite(CloseWrite write);

Q_SIGNALS:
    void refreshed();
    // A pending edit could not be written (the message says why).
    void writeFailed(const QString& message);
    // The changed boxes were written.
    void written();
    // A box held a text that is no value of its field; the box shows the stored value again.
    void valueRefused(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BoundField* addField(QWidget* box, const QString& field);
    bool writeFields();
    void showFields(bool all);
    void watchWindowOf(QWidget* widget);
    void watchWindow(QWidget* window);
    bool writeBeforeClose(QWidget* window);
    void report(const DbError& error);
    void report(const QString& message);
    ColumnInfo::Kind kindOf(int fieldIndex) const;

    QPointer<Database> db_;
    Recordset rs_;
    QString source_;
    SqlParams params_;
    bool readOnly_ = false;
    bool writing_ = false;
    std::function<bool()> writeCheck_;
    DbError lastError_;
    QList<BoundControl*> controls_;
    QList<BoundField*> fields_;
    QList<QPointer<QWidget>> windows_;
};

} // namespace platform
