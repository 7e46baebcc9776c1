#pragma once

#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "support/KeyTyping.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <QVariant>
#include <QWidget>

// What the window tables type and choose as a user would, one way each.
namespace shelltest {

// The box's text replaced as typed, then left by Tab.
inline void typeInto(QWidget* box, const QString& text)
{
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    testsupport::typeText(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// The source's current row moved to the first that meets the condition.
inline void findRow(platform::DataSource* source, const QString& condition, const QVariant& value)
{
    platform::Recordset& rows = source->recordset();
    ASSERT_TRUE(rows.findFirst(condition, {value}));
    ASSERT_FALSE(rows.noMatch()) << condition.toStdString();
}

// The data combo's row of that value chosen from its dropped list by Return.
inline void pick(platform::DataCombo& combo, const QVariant& wanted)
{
    combo.setDroppedDown(true);
    platform::DataGrid& list = combo.list().list();
    const int row = combo.list().rowOfValue(wanted);
    ASSERT_GE(row, 0) << wanted.toString().toStdString();
    ASSERT_TRUE(list.setBookmark(list.addItemBookmark(row)));
    QTest::keyClick(&list, Qt::Key_Return);
}

// The list box's item of that data chosen, as a user's choice is told.
inline void chooseList(QComboBox* box, const QVariant& data)
{
    const int index = box->findData(data);
    ASSERT_GE(index, 0);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace shelltest
