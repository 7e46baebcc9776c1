#pragma once

#include "platform/GridColumns.h"
#include "platform/Recordset.h"

#include <QFrame>
#include <QHash>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform {

class DataGrid;
class DataSource;

// A list that drops down under a grid cell (the ddn... controls) or a DataCombo: several
// columns of rows from a DataSource (whose cursor it leaves alone) or from AddItem. The cell
// stores the value of one column (DataFieldList, by default the first) and shows another
// (DataFieldToDisplay, by default the second). Click is raised after the cell took the pick;
// its handler reads the picked entry through columns()[i].text().
class DropDown : public QFrame {
    Q_OBJECT
public:
    using Bookmark = Recordset::Bookmark;

    struct Events {
        std::function<void()> initColumnProps;
        std::function<void()> dropDown;
        std::function<void()> click;
        std::function<void()> closeUp;
    };

    explicit DropDown(QWidget* parent = nullptr);
    ~DropDown() override;

    Events& events() { return events_; }
    // Raises InitColumnProps once; the first drop does it when code has not.
    void initColumnProps();
    DataGrid& list() { return *list_; }
    GridColumns& columns();
    const GridColumns& columns() const;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    Bookmark addItem(const QString& tabbed);
    void removeAll();
    // One column of texts that stand for themselves (a value list).
    void fillWithTexts(const QStringList& texts);
    int rowCount() const;
    // Reads the rows again after they changed outside (a refresh of the source).
    void refresh();

    // A column by name or DataField.
    void setDataFieldList(const QString& column);
    void setDataFieldToDisplay(const QString& column);
    int valueColumn() const;
    int displayColumn() const;
    // The list's width in twips; 0: the width of the column it drops from.
    double listWidth() const { return listWidth_; }
    void setListWidth(double twips) { listWidth_ = twips; }

    // The shown text for a stored value; nothing when no row holds it.
    std::optional<QString> displayText(const QVariant& value) const;
    // The stored value of the row that shows the text (without regard to case).
    std::optional<QVariant> valueForText(const QString& text) const;
    int rowOfValue(const QVariant& value) const;

    // The entry picked (or the list's current row).
    Bookmark bookmark() const;
    bool setBookmark(Bookmark row);
    bool isDroppedDown() const { return isVisible(); }
    // Drops the list with its top left corner at the given screen point, marking the row of
    // the current value; picked gets the value and the text of the entry chosen.
    void popupUnder(const QPoint& globalTopLeft, double widthTwips, const QVariant& current,
                    std::function<void(const QVariant&, const QString&)> picked);
    // Takes the list's current row, as a click or Enter does.
    void pickCurrent();
    void closeUp();

Q_SIGNALS:
    // The rows changed (a new result, a row written or removed, AddItem, RemoveAll).
    void rowsChanged();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    int columnByName(const QString& name) const;
    void invalidate();
    void buildCache() const;
    static QString keyOf(const QVariant& value);

    DataGrid* list_ = nullptr;
    Events events_;
    QString dataFieldList_;
    QString dataFieldToDisplay_;
    double listWidth_ = 0;
    bool initialized_ = false;
    bool dropped_ = false;
    std::function<void(const QVariant&, const QString&)> picked_;
    mutable QHash<QString, int> cache_;
    mutable bool cacheValid_ = false;
};

} // namespace platform
