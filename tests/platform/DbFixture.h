#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "platform/Database.h"
#include "platform/TableDef.h"

// A fresh folder per test, with helpers to make a small data file in it.
class DbTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    static QByteArray readBytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeBytes(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static platform::TableDef mealsTable()
    {
        using platform::FieldType;
        platform::TableDef t;
        t.name = QStringLiteral("meals");
        t.fields = {
            {QStringLiteral("PersonID"), FieldType::Integer, true, {}},
            {QStringLiteral("RecordID"), FieldType::Long, true, {}},
            {QStringLiteral("ThisDate"), FieldType::Date, false, {}},
            {QStringLiteral("MealDesc"), FieldType::Text, false, {}},
            {QStringLiteral("Calories"), FieldType::Double, false, {}},
            {QStringLiteral("NetCarbs"), FieldType::Integer, false, {}},
            {QStringLiteral("IsPlanned"), FieldType::YesNo, false, {}},
        };
        t.primaryKey = {QStringLiteral("PersonID"), QStringLiteral("RecordID")};
        return t;
    }

    // tlg.dat-like file: version_info and meals with five rows of person 1 and one of person 2.
    QString makeDataFile(const QString& name = QStringLiteral("tlg.dat"))
    {
        const QString file = path(name);
        platform::Database db;
        EXPECT_TRUE(db.open(file, platform::OpenMode::CreateIfMissing).ok());
        EXPECT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE version_info (Version REAL);"
            "INSERT INTO version_info VALUES (2.7);")));
        EXPECT_TRUE(db.createTable(mealsTable())) << db.lastError().text().toStdString();
        const char* descs[] = {"Apple", "banana", "Cherry pie", "apple juice", "Bread"};
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO meals (PersonID, RecordID, ThisDate, MealDesc, Calories, "
                                                  "NetCarbs) VALUES (1, ?, ?, ?, ?, ?)"),
                                   {i + 1, QDate(2004, 3, 5).addDays(i), QString::fromLatin1(descs[i]), 50.0 * (i + 1), i}))
                << db.lastError().text().toStdString();
        }
        EXPECT_TRUE(db.execute(QStringLiteral(
            "INSERT INTO meals (PersonID, RecordID, ThisDate, MealDesc) VALUES (2, 1, '2004-03-05', 'Other person')")));
        db.close();
        return file;
    }

    QTemporaryDir dir_;
};
