#include "ProfilesFixture.h"

#include "platform/Settings.h"
#include "platform/SettingsKeys.h"

#include "calendar/RewardState.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "journal/NutrientLoaders.h"
#include "journal/NutrientModel.h"
#include "profiles/PasswordHash.h"
#include "profiles/ProfilesMenu.h"
#include "support/MainDbCopy.h"
#include "support/Responder.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

namespace testprofiles {
namespace {

platform::SqlParams paramsOf(const QVariantList& values) { return platform::SqlParams(values); }

} // namespace

QString storedSetting(const char* name)
{
    return platform::Settings::read(platform::keys::ProgramKey, QString::fromLatin1(name));
}

const QString& hashOf(const QString& password)
{
    static QHash<QString, QString> made;
    auto found = made.find(password);
    if (found == made.end())
        found = made.insert(password, profiles::hashPassword(password));
    return *found;
}

void ProfilesTest::SetUp()
{
    ASSERT_TRUE(testsupport::openMainDbCopy());
    core::mainState().ErrorLogPath = core::errorLogFile();
    core::resetPendingHooks();
    core::setPendingHookLog([this](const QString& line) { hookLines << line; });
    journal::resetNutrientModel();
    calendar::resetRewardState();
    ASSERT_TRUE(journal::LoadNutrientList());
    for (const char* table : {"weight_loss_sample", "meals_sample", "notes_sample"})
        ASSERT_GT(scalar(QString("SELECT Count(*) FROM %1 WHERE PersonID = -2;").arg(table)).toInt(), 0) << table;
}

void ProfilesTest::TearDown()
{
    profiles::setProfilesMenu(nullptr);
    core::resetPendingHooks();
}

void ProfilesTest::addProfile(int personId, const QString& name, const QString& passwordHash,
                              const QVariant& backColor, const QVariant& nutTargetId)
{
    exec("INSERT INTO people (PersonID, PersonName, Password, BackColor, NutTargetID) VALUES (?, ?, ?, ?, ?);",
         {personId, name, passwordHash.isEmpty() ? QVariant() : QVariant(passwordHash), backColor, nutTargetId});
}

void ProfilesTest::exec(const QString& sql, const QVariantList& params)
{
    ASSERT_TRUE(core::MainDB().execute(sql, paramsOf(params))) << qPrintable(core::MainDB().lastError().text());
}

QVariant ProfilesTest::scalar(const QString& sql, const QVariantList& params)
{
    return core::MainDB().scalar(sql, paramsOf(params));
}

QList<QVariantList> ProfilesTest::rows(const QString& sql, const QVariantList& params)
{
    const auto result = core::MainDB().query(sql, paramsOf(params));
    EXPECT_TRUE(result.has_value()) << qPrintable(core::MainDB().lastError().text());
    return result ? result->rows : QList<QVariantList>();
}

QString ProfilesTest::errorLog() const
{
    QFile file(core::errorLogFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

::testing::AssertionResult toldOnce(tests::Responder& responder, const std::function<void()>& leave,
                                    const QString& title, const QString& text)
{
    const auto before = responder.records(tests::ModalRecord::Kind::MessageBox).size();
    leave();
    QCoreApplication::processEvents();
    const auto boxes = responder.records(tests::ModalRecord::Kind::MessageBox);
    if (boxes.size() != before + 1)
        return ::testing::AssertionFailure() << (boxes.size() - before) << " boxes shown";
    if (boxes.last().title != title || boxes.last().text != text)
        return ::testing::AssertionFailure() << qPrintable(boxes.last().title) << ": " << qPrintable(boxes.last().text);
    return ::testing::AssertionSuccess();
}

} // namespace testprofiles
