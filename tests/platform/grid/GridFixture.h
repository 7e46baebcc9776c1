/*
 * Gives each test a database file of its own in a temporary folder and a DataGrid inside a plain
 * window, so no rows carry over from one test to the next. SetUp fills the tables and places the
 * grid but leaves it unbound; bindMeals then points the DataSource at person 1's meals, and
 * showWindow prepares the window for focus and keys. The mouse and key helpers work on the grid as
 * it stands at the call, while stored asks the table itself, so a test can compare what is shown
 * with what was written.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/GridGeometry.h"
#include "units/Twips.h"
#include "support/QStringPrint.h"

// Readable failures.
// A small data file in a fresh folder, a window holding one grid, and helpers to drive it.
class GridTest : public ::testing::Test {
protected:
    // A failed ASSERT returns from this function alone. A derived SetUp that calls it goes on to
    // its own lines, with grid still null if the file could not be opened.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("tlg.dat")), platform::OpenMode::CreateIfMissing).ok());
        // Persons 1 and 2 both have a RecordID 1, so a query that leaves out PersonID meets two
        // rows. Calories in meals are those of the food times Amount: two of food 11 at 80 give
        // 160.
        ASSERT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE version_info (Version REAL);"
            "CREATE TABLE meal_types (MealTypeID INTEGER PRIMARY KEY, MealTypeDesc TEXT COLLATE NOCASE);"
            "INSERT INTO meal_types VALUES (1, 'Breakfast'), (2, 'Lunch'), (3, 'Dinner');"
            "CREATE TABLE meals_list (MealID INTEGER PRIMARY KEY, MealDesc TEXT COLLATE NOCASE, Calories REAL);"
            "INSERT INTO meals_list VALUES (10, 'Apple', 52), (11, 'Bread', 80), (12, 'Cheese', 110);"
            "CREATE TABLE meals (PersonID INTEGER NOT NULL, RecordID INTEGER NOT NULL, ThisDate DATE,"
            "  MealTypeID INTEGER, MealID INTEGER, Amount REAL, Calories REAL, NetCarbs INTEGER,"
            "  IsPlanned BOOLEAN NOT NULL DEFAULT 0, PRIMARY KEY (PersonID, RecordID));"
            "INSERT INTO meals VALUES (1, 1, '2024-03-05', 1, 10, 1, 52, 3, 0), (1, 2, '2024-03-05', 2, 11, 2, 160, 4, 0),"
            "  (1, 3, '2024-03-06', 3, 12, 1, 110, 1, 0), (2, 1, '2024-03-05', 1, 10, 1, 52, 3, 0);"
            "CREATE TABLE recipe_detail (RecipeID INTEGER, MealID INTEGER, Servings REAL);"
            "INSERT INTO recipe_detail VALUES (20, 10, 1), (20, 11, 2);"
            "CREATE TABLE notes (PersonID INTEGER NOT NULL, RecordID INTEGER NOT NULL, ThisDate DATE, Notes TEXT,"
            "  PRIMARY KEY (PersonID, RecordID));"
            "INSERT INTO notes VALUES (1, 1, '2024-03-05', 'First'), (1, 2, '2024-03-06', 'Second');")))
            << db.lastError().text().toStdString();
        window.resize(900, 400);
        auto* layout = new QVBoxLayout(&window);
        grid = new platform::DataGrid(&window);
        grid->setObjectName(QStringLiteral("grdMeals"));
        layout->addWidget(grid);
    }

    static QString personMeals()
    {
        return QStringLiteral("SELECT meals.* FROM meals WHERE meals.PersonID = ? ORDER BY meals.RecordID");
    }

    // The meals of person 1 in the grid, with columns of our own (as a window's set-up makes).
    void bindMeals()
    {
        using platform::GridColumnProps;
        meals.setRecordSource(personMeals(), {1});
        // Columns 2 and 4 carry names unlike their fields: Meal shows MealID and Nut1 shows
        // Calories. Dummy has no field and stands last, so hiding it leaves the numbers 0 to 4 to
        // the visible columns.
        grid->columns().assign({GridColumnProps::make(QStringLiteral("ThisDate"), QStringLiteral("Date"), QStringLiteral("ThisDate"), 1200),
                                GridColumnProps::make(QStringLiteral("MealTypeID"), QStringLiteral("Meal Type"), QStringLiteral("MealTypeID"), 1300),
                                GridColumnProps::make(QStringLiteral("Meal"), QStringLiteral("Food"), QStringLiteral("MealID"), 1500),
                                GridColumnProps::make(QStringLiteral("Amount"), QStringLiteral("Amount"), QStringLiteral("Amount"), 900),
                                GridColumnProps::make(QStringLiteral("Nut1"), QStringLiteral("Calories"), QStringLiteral("Calories"), 900),
                                GridColumnProps::make(QStringLiteral("Dummy"), QStringLiteral("Dummy"), QString(), 300)});
        grid->column(QStringLiteral("Dummy")).setVisible(false);
        grid->setDataSource(&meals);
        ASSERT_TRUE(meals.refresh()) << meals.lastError().text().toStdString();
    }

    void showWindow()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        QCoreApplication::processEvents();
    }

    // Reads through SQL, so an edit still pending in the grid does not show here. The field goes
    // into the statement as text, because a column name cannot be bound; the two ids are bound.
    QVariant stored(const QString& field, int recordId, int person = 1)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM meals WHERE PersonID = ? AND RecordID = ?").arg(field),
                         {person, recordId});
    }

    // The centre of a cell, or of a row's selector, on the grid's viewport.
    QPoint cellPoint(int shownRow, int column) const
    {
        const platform::GridGeometry geometry(*grid);
        return geometry.cellRect(shownRow, column).center();
    }
    QPoint selectorPoint(int shownRow) const
    {
        const platform::GridGeometry geometry(*grid);
        return QPoint(geometry.selectorWidth() / 2, geometry.rowTop(shownRow) + geometry.rowHeight(shownRow) / 2);
    }

    void typeIntoCell(const QString& text)
    {
        QWidget* editor = grid->cellEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text);
    }
    // A key as the user presses it: to the open cell editor, else to the grid.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The editor is looked up at each press, since the key before may have opened or closed
        // it.
        QWidget* target = grid->cellEditor() ? grid->cellEditor() : static_cast<QWidget*>(grid);
        QTest::keyClick(target, key, modifiers);
    }

    // Members are destroyed from the last to the first: the window takes the grid, its child, with
    // it before the source goes, then the database closes, and the folder is removed last.
    QTemporaryDir dir;
    platform::Database db;
    platform::DataSource meals{db};
    QWidget window;
    platform::DataGrid* grid = nullptr;
};
