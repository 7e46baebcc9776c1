#pragma once

#include <gtest/gtest.h>

#include "core/MainDb.h"
#include "core/MainState.h"
#include "journal/NutrientLoaders.h"
#include "journal/NutrientModel.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/DropDown.h"
#include "support/KeyTyping.h"
#include "support/QStringPrint.h"
#include "support/MainDbCopy.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QTest>

#include <memory>

// A copy of the shipped data file as MainDB, the nutrient model loaded from it, and helpers that
// work the controls as a user does.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        journal::resetNutrientModel();
        ASSERT_TRUE(journal::LoadNutrientList());
        ASSERT_TRUE(journal::FillSelectedNutrientsArray());
        core::mainState().CurrentPersonID = QStringLiteral("1");
        core::mainState().ErrorLogPath = folders.dataDir() + QStringLiteral("/errorlog.txt");
    }
    void TearDown() override { journal::resetNutrientModel(); }

    QVariant value(const QString& sql, const platform::SqlParams& params = {})
    {
        return core::MainDB().scalar(sql, params);
    }
    void exec(const QString& sql, const platform::SqlParams& params = {})
    {
        ASSERT_TRUE(core::MainDB().execute(sql, params)) << core::MainDB().lastError().text().toStdString();
    }

    static void showWindow(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }

    // Drops the combo's list, moves to the entry of that value and takes it with Enter.
    static void pick(platform::DataCombo& combo, const QVariant& wanted)
    {
        combo.setDroppedDown(true);
        ASSERT_TRUE(combo.droppedDown());
        platform::DataGrid& list = combo.list().list();
        const int row = combo.list().rowOfValue(wanted);
        ASSERT_GE(row, 0) << "no entry " << wanted.toString().toStdString();
        ASSERT_TRUE(list.setBookmark(list.addItemBookmark(row)));
        QTest::keyClick(&list, Qt::Key_Return);
    }

    // Replaces a box's text as typing does: focus (which selects it all), type, leave with Tab.
    static void typeInto(QWidget* box, const QString& text)
    {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        if (!text.isEmpty())
            testsupport::typeText(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    testsupport::TempFolders folders;
};
