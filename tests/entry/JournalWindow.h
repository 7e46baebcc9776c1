#pragma once

#include "platform/DataGrid.h"
#include "platform/DataSource.h"

#include <QLineEdit>
#include <QPoint>
#include <QWidget>

namespace testentry {

// A window with the controls a journal window shows under the program's names: the date box,
// the notes, exercises and meals bindings of profile 5 with their grids, and the notes box.
class JournalWindow : public QWidget {
public:
    explicit JournalWindow(const QString& name, bool planned = false);

    QLineEdit* txtDate = nullptr;
    QLineEdit* txtNotes = nullptr;
    platform::DataSource* datNotes = nullptr;
    platform::DataSource* datActivities = nullptr;
    platform::DataSource* datMeals = nullptr;
    platform::DataGrid* grdNotes = nullptr;
    platform::DataGrid* grdActivities = nullptr;
    platform::DataGrid* grdMeals = nullptr;
};

// The centre of a shown row's cell, on the grid's viewport.
QPoint cellPoint(const platform::DataGrid& grid, int shownRow, int column);
void clickCell(platform::DataGrid& grid, int shownRow, int column);
void doubleClickCell(platform::DataGrid& grid, int shownRow, int column);

} // namespace testentry
