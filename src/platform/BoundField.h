#pragma once

#include "platform/ColumnInfo.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

namespace platform {

// A box bound to one field of a DataSource's current row: a QLineEdit, QPlainTextEdit,
// QCheckBox, QLabel (shown only) or DataCombo (its value). It shows the stored value and
// remembers whether it changed since (DataChanged); a text set by code counts as a change, a box
// brought back to the stored value (undone) holds none. The source writes the change; the box
// only reports it.
class BoundField : public QObject {
    Q_OBJECT
public:
    BoundField(QWidget* widget, const QString& dataField, QObject* parent = nullptr);

    QWidget* widget() const { return widget_; }
    const QString& dataField() const { return dataField_; }
    // A label shows the value but never writes.
    bool isReadOnly() const;

    bool dataChanged() const { return changed_ && state() != shown_; }
    void setDataChanged(bool changed) { changed_ = changed; }
    // The format of a number or date shown in a text box (see FieldText).
    void setFormat(const QString& format) { format_ = format; }

    // Shows a stored value; this is no change.
    void show(const QVariant& value);
    // The box's content as a value of the field's kind; nothing when the text cannot be read so.
    std::optional<QVariant> value(ColumnInfo::Kind kind) const;
    // The box's text as shown.
    QString text() const;

Q_SIGNALS:
    // The focus moved on to another control of the same window.
    void focusLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markChanged();
    // What the box holds, as compared with what it was given to show.
    QVariant state() const;

    QPointer<QWidget> widget_;
    QString dataField_;
    QString format_;
    bool changed_ = false;
    bool loading_ = false;
    QVariant shown_;
};

} // namespace platform
