#pragma once

#include "entry/AddRecCaller.h"
#include "platform/Recordset.h"
#include "support/FixedClock.h"
#include "support/TempFolders.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace testentry {

// A stand-in for a window that calls AddRec: its bindings are recordsets on MainDB over the
// record sources it is given, its grids and lists answer values the test sets, and what AddRec
// asks of it is recorded.
class FakeCaller : public entry::AddRecCaller {
public:
    explicit FakeCaller(const QString& formName);

    // A binding over a query (its rows are counted and searched).
    void bind(const QString& binding, const QString& sql, const QVariantList& params = {});
    platform::Recordset& recordset(const QString& binding);

    QString name;
    QWidget window;
    QDate date;                             // txtDate
    QHash<QString, QVariant> gridValues;    // "grdMeals/1"
    QHash<QString, QVariant> controlValues; // "cboMealGroups"
    QStringList calls;                      // what AddRec did, in order
    QList<entry::NewRowFocus> shown;
    QString failing;                        // a call of this name fails

    QString formName() const override { return name; }
    QWidget* form() const override { return const_cast<QWidget*>(&window); }
    std::optional<int> recordCount(const QString& binding) override;
    std::optional<QDate> txtDate() override;
    bool setTxtDate(const QDate& date) override;
    std::optional<QVariant> gridValue(const QString& grid, int column) override;
    std::optional<QVariant> controlValue(const QString& control) override;
    bool setRedraw(const QString& grid, bool redraw) override;
    entry::FindOutcome requeryAndFind(const QString& binding, const QString& field, const QVariant& value) override;
    bool showNewRow(const entry::NewRowFocus& focus) override;
    QString lastError() const override { return m_error; }

private:
    bool fails(const QString& call);

    std::map<QString, std::unique_ptr<platform::Recordset>> m_bindings;
    QString m_error;
};

// MainDB on a copy of the shipped file with a real profile 5 ("Pat") as the current profile, the
// nutrient model loaded, the options at their usual values, the clock on 3/3/2024, the hooks at
// their defaults and the record buffer empty.
class EntryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {});
    QString errorLog() const;
    // The columns of the one row a query gives, by name.
    QVariantMap row(const QString& sql, const QVariantList& params = {});

    testsupport::TempFolders folders;
    testsupport::FixedClock clock{QDate(2024, 3, 3)};
    QStringList hookLines;
};

} // namespace testentry
