// How the rows of the profile, weight, note, link, measurement, nutrient-selection and reward
// tables are carried over.
#include "exchange/ConversionContext.h"

#include "core/DesktopHelpers.h"
#include "core/StructureChanges.h"
#include "platform/Clock.h"
#include "profiles/StoredPasswords.h"

namespace exchange {
namespace {

constexpr int ManyColoursBack = 0xE0FFFF;
constexpr int FewColoursBack = 0xC0FFFF;

// Passwords are only ever kept hashed: a plain one of an older file is hashed as it comes in, as
// the start hashes one of a file that came in whole.
QVariant passwordToStore(const SourceRow& source, const QVariant& stored)
{
    if (stored.isNull())
        return stored;
    const QVariant personId = source.value(QStringLiteral("PersonID"));
    return profiles::passwordToKeep(personId.toString(), stored.toString());
}

// The target set the structure change gives each profile of an older file, by sex and age: the
// file converted into has its field already, so the change that follows finds nothing to do.
int targetSetOf(const SourceRow& source)
{
    const QVariant birthDate = source.value(QStringLiteral("BirthDate"));
    const QDate born = birthDate.typeId() == QMetaType::QDate ? birthDate.toDate() : QDate();
    return core::targetSetFor(source.value(QStringLiteral("GenderID")),
                              core::targetSetAge(born, platform::Clock::today()));
}

bool buildPeople(const SourceRow& source, TargetRow& target, ConversionContext&)
{
    target.copyAll(source, {QStringLiteral("PersonID"), QStringLiteral("PersonName"), QStringLiteral("Goal"),
                            QStringLiteral("TrackingMethodID"), QStringLiteral("GoalMethodID"),
                            QStringLiteral("GoalMethodLbsWeek"), QStringLiteral("GoalMethodDate"),
                            QStringLiteral("BirthDate"), QStringLiteral("HeightFeet"), QStringLiteral("HeightInches"),
                            QStringLiteral("GenderID")});
    if (const auto password = source.field(QStringLiteral("Password")))
        target.set(QStringLiteral("Password"), passwordToStore(source, *password));
    if (!target.copy(source, QStringLiteral("BackColor")))
        target.set(QStringLiteral("BackColor"), core::GetNumColors() > 256 ? ManyColoursBack : FewColoursBack);
    if (!target.copy(source, QStringLiteral("UserID")))
        target.set(QStringLiteral("UserID"), QString(""));
    if (!target.copy(source, QStringLiteral("NutTargetID")))
        target.set(QStringLiteral("NutTargetID"), targetSetOf(source));
    return true;
}

bool buildWeightLoss(const SourceRow& source, TargetRow& target, ConversionContext&)
{
    target.copyAll(source, {QStringLiteral("PersonID"), QStringLiteral("ThisDate"), QStringLiteral("ThisWeight"),
                            QStringLiteral("ThisLoss")});
    return true;
}

bool buildNotes(const SourceRow& source, TargetRow& target, ConversionContext& context)
{
    target.copy(source, QStringLiteral("PersonID"));
    if (!target.copy(source, QStringLiteral("RecordID")))
        target.set(QStringLiteral("RecordID"), context.rowCounter + 1);
    target.copyAll(source, {QStringLiteral("ThisDate"), QStringLiteral("Notes")});
    return true;
}

bool isEmptyText(const QVariant& value) { return value.isNull() || value.toString().isEmpty(); }

bool buildLinks(const SourceRow& source, TargetRow& target, ConversionContext& context)
{
    if (isEmptyText(source.value(QStringLiteral("Description"))) && isEmptyText(source.value(QStringLiteral("Address"))))
        return false;
    target.copyAll(source, {QStringLiteral("LinkID"), QStringLiteral("Description"), QStringLiteral("Address")});
    if (!target.copy(source, QStringLiteral("Rank")))
        target.set(QStringLiteral("Rank"), context.linkRank++);
    return true;
}

bool buildMeasurements(const SourceRow& source, TargetRow& target, ConversionContext& context)
{
    target.copyAll(source, {QStringLiteral("PersonID"), QStringLiteral("ThisDate"), QStringLiteral("Biceps"),
                            QStringLiteral("Forearm"), QStringLiteral("Thigh"), QStringLiteral("Calf"),
                            QStringLiteral("Chest"), QStringLiteral("Waist"), QStringLiteral("Hips"),
                            QStringLiteral("BodyFat")});
    target.set(QStringLiteral("RecordID"), context.nextRecord++);
    return true;
}

bool buildSelectedNutrients(const SourceRow& source, TargetRow& target, ConversionContext&)
{
    target.copy(source, QStringLiteral("PersonID"));
    for (int n = 1; n <= 10; ++n) {
        target.copy(source, QStringLiteral("NutrientID%1").arg(n));
        target.copy(source, QStringLiteral("NutDescription%1").arg(n));
        target.copyFlag(source, QStringLiteral("NutTotal%1").arg(n));
    }
    return true;
}

bool buildRewards(const SourceRow& source, TargetRow& target, ConversionContext&)
{
    target.copyAll(source, {QStringLiteral("PersonID"), QStringLiteral("RewardType"), QStringLiteral("RewardWeight"),
                            QStringLiteral("RewardMessage"), QStringLiteral("RewardSound")});
    return true;
}

} // namespace

RowBuilder profileTableBuilder(const QString& tableName)
{
    static const QHash<QString, RowBuilder> builders = {
        {QStringLiteral("people"), buildPeople},
        {QStringLiteral("weight_loss"), buildWeightLoss},
        {QStringLiteral("notes"), buildNotes},
        {QStringLiteral("links"), buildLinks},
        {QStringLiteral("measurements"), buildMeasurements},
        {QStringLiteral("selected_nutrients"), buildSelectedNutrients},
        {QStringLiteral("rewards"), buildRewards},
    };
    return builders.value(tableName, nullptr);
}

} // namespace exchange
