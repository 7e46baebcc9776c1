#include "EntryFixture.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "entry/EntryState.h"
#include "journal/NutrientLoaders.h"
#include "journal/NutrientModel.h"
#include "support/MainDbCopy.h"

#include <QFile>

namespace testentry {

FakeCaller::FakeCaller(const QString& formName) : name(formName)
{
    window.setObjectName(formName);
}

void FakeCaller::bind(const QString& binding, const QString& sql, const QVariantList& params)
{
    auto recordset = std::make_unique<platform::Recordset>(core::MainDB());
    EXPECT_TRUE(recordset->open(sql, platform::SqlParams(params), platform::Recordset::Type::Snapshot))
        << qPrintable(recordset->lastError().text());
    m_bindings[binding] = std::move(recordset);
}

platform::Recordset& FakeCaller::recordset(const QString& binding) { return *m_bindings.at(binding); }

bool FakeCaller::fails(const QString& call)
{
    if (failing != call)
        return false;
    m_error = QStringLiteral("%1 failed").arg(call);
    return true;
}

std::optional<int> FakeCaller::recordCount(const QString& binding)
{
    calls << QStringLiteral("recordCount %1").arg(binding);
    const auto found = m_bindings.find(binding);
    if (fails(QStringLiteral("recordCount")) || found == m_bindings.end())
        return std::nullopt;
    return found->second->recordCount();
}

std::optional<QDate> FakeCaller::txtDate()
{
    if (fails(QStringLiteral("txtDate")))
        return std::nullopt;
    return date;
}

bool FakeCaller::setTxtDate(const QDate& newDate)
{
    calls << QStringLiteral("setTxtDate %1").arg(newDate.toString(Qt::ISODate));
    if (fails(QStringLiteral("setTxtDate")))
        return false;
    date = newDate;
    return true;
}

std::optional<QVariant> FakeCaller::gridValue(const QString& grid, int column)
{
    const QString key = QStringLiteral("%1/%2").arg(grid).arg(column);
    if (fails(QStringLiteral("gridValue")) || !gridValues.contains(key))
        return std::nullopt;
    return gridValues.value(key);
}

std::optional<QVariant> FakeCaller::controlValue(const QString& control)
{
    if (fails(QStringLiteral("controlValue")) || !controlValues.contains(control))
        return std::nullopt;
    return controlValues.value(control);
}

bool FakeCaller::setRedraw(const QString& grid, bool redraw)
{
    calls << QStringLiteral("redraw %1 %2").arg(grid, redraw ? "on" : "off");
    return true;
}

entry::FindOutcome FakeCaller::requeryAndFind(const QString& binding, const QString& field, const QVariant& value)
{
    calls << QStringLiteral("find %1 %2=%3").arg(binding, field, value.toString());
    const auto found = m_bindings.find(binding);
    if (fails(QStringLiteral("find")) || found == m_bindings.end())
        return entry::FindOutcome::Failed;
    platform::Recordset& rs = *found->second;
    if (!rs.requery())
        return entry::FindOutcome::Failed;
    rs.findFirst(field + QStringLiteral(" = ?"), {value});
    return rs.noMatch() ? entry::FindOutcome::NoMatch : entry::FindOutcome::Found;
}

bool FakeCaller::showNewRow(const entry::NewRowFocus& focus)
{
    calls << QStringLiteral("show %1").arg(focus.control);
    shown << focus;
    return !fails(QStringLiteral("show"));
}

void EntryTest::SetUp()
{
    ASSERT_TRUE(testsupport::openMainDbCopy());
    core::mainState().ErrorLogPath = core::errorLogFile();
    core::resetPendingHooks();
    core::setPendingHookLog([this](const QString& line) { hookLines << line; });
    entry::resetEntryState();
    journal::resetNutrientModel();
    ASSERT_TRUE(journal::LoadNutrientList());
    ASSERT_TRUE(journal::FillSelectedNutrientsArray());

    core::Options& options = core::options();
    options.UomID = 1;
    options.UomDisplay = QStringLiteral("Lbs");
    options.LastDiaryView = 1;
    options.LastPlannerView = 1;
    options.RecalcCalories = true;
    options.BodyFat = true;
    options.ConfirmMealsUpdates = 2;
    options.LastRecordTypeMeals = -1;

    exec("INSERT INTO people (PersonID, PersonName, Goal, BirthDate, HeightFeet, HeightInches, GenderID, "
         "BackColor, NutTargetID) VALUES (5, 'Pat', 150, '1980-05-05', 5, 8, 1, 16769216, 30)");
    core::mainState().CurrentPersonID = QStringLiteral("5");
    core::mainState().BackColor = 16769216;
}

void EntryTest::TearDown()
{
    core::resetPendingHooks();
    entry::resetEntryState();
    journal::resetNutrientModel();
}

void EntryTest::exec(const QString& sql, const QVariantList& params)
{
    ASSERT_TRUE(core::MainDB().execute(sql, platform::SqlParams(params)))
        << qPrintable(core::MainDB().lastError().text());
}

QVariant EntryTest::scalar(const QString& sql, const QVariantList& params)
{
    return core::MainDB().scalar(sql, platform::SqlParams(params));
}

QList<QVariantList> EntryTest::rows(const QString& sql, const QVariantList& params)
{
    const auto result = core::MainDB().query(sql, platform::SqlParams(params));
    EXPECT_TRUE(result.has_value()) << qPrintable(core::MainDB().lastError().text());
    return result ? result->rows : QList<QVariantList>();
}

QVariantMap EntryTest::row(const QString& sql, const QVariantList& params)
{
    QVariantMap fields;
    const auto result = core::MainDB().query(sql, platform::SqlParams(params));
    EXPECT_TRUE(result.has_value()) << qPrintable(core::MainDB().lastError().text());
    if (!result || result->rows.size() != 1) {
        ADD_FAILURE() << "expected one row from " << qPrintable(sql);
        return fields;
    }
    for (int i = 0; i < result->columns.size(); ++i)
        fields.insert(result->columns[i].name, result->rows[0][i]);
    return fields;
}

QString EntryTest::errorLog() const
{
    QFile file(core::errorLogFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace testentry
