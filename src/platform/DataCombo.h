#pragma once

#include "platform/GridColumns.h"
#include "platform/Recordset.h"

#include <QVariant>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace platform {

class DataSource;
class DropDown;

// A data combo (the cbo... lists of the data-widget kind): a box and a button that drops a
// list of several columns, filled from a DataSource or with AddItem ("value<Tab>text..."). Its
// value is the bound column of the chosen row, its text the list field. Setting the value or
// the text from code raises no Click. A DataSource can bind the value to a field of its own.
class DataCombo : public QWidget {
    Q_OBJECT
public:
    using Bookmark = Recordset::Bookmark;

    struct Events {
        std::function<void()> initColumnProps;
        std::function<void()> click;     // the user chose an entry
        std::function<void()> closeUp;
        std::function<void()> dropDown;
        std::function<void()> change;    // the user typed into the box
        std::function<void(int button, int shift, double x, double y)> mouseDown;
    };

    explicit DataCombo(QWidget* parent = nullptr);
    ~DataCombo() override;

    Events& events() { return events_; }
    void initColumnProps();
    DropDown& list() { return *list_; }
    GridColumns& columns();

    void setDataSource(DataSource* source);
    Bookmark addItem(const QString& tabbed);
    void removeAll();
    int rowCount() const;
    // The list follows its rows again (after its source was refreshed).
    void refresh();
    // Column names (or fields) of the value and of the shown text.
    void setBoundColumn(const QString& column);
    void setListField(const QString& column);
    void setListWidth(double twips);
    // Typing into the box: allowed (a combo) or not (a list).
    void setEditable(bool editable);

    QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    QString text() const;
    void setText(const QString& text);
    // The chosen row of the list; 0 when the value is in no row.
    Bookmark bookmark() const;
    bool setBookmark(Bookmark row);
    bool droppedDown() const;
    void setDroppedDown(bool dropped);

Q_SIGNALS:
    void valueChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QVariant& value, const QString& text, bool byUser);
    void chooseBeside(int step);
    void showValue();

    QLineEdit* edit_ = nullptr;
    QToolButton* button_ = nullptr;
    DropDown* list_ = nullptr;
    Events events_;
    QVariant value_;
    bool initialized_ = false;
};

} // namespace platform
