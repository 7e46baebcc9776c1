#include "lumara/LumaraTable.h"

#include "core/DataAccess.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/Registry.h"
#include "platform/Database.h"
#include "platform/SettingsKeys.h"
#include "platform/SqlText.h"
#include "platform/TableDef.h"
#include "platform/Transaction.h"

#include <QDate>
#include <QUrl>

namespace lumara {
namespace {

using platform::FieldDef;
using platform::FieldType;

constexpr int MarkerPersonID = -2;
const QDate MarkerDate{2003, 1, 1};

FieldDef field(const QString& name, FieldType type) { return FieldDef{name, type, false, {}}; }

bool markerPresent()
{
    return !core::LookupValue(QStringLiteral("Question1"), QStringLiteral("lumara_journal"),
                              QStringLiteral("lumara_journal.PersonID=-2"))
                .isEmpty();
}

// The marker goes in only when its profile exists, as a row the relation refuses was never stored.
bool insertMarker(platform::Database& db)
{
    return db.execute(QStringLiteral("INSERT OR IGNORE INTO lumara_journal (PersonID, ThisDate, Question1) "
                                     "SELECT ?1, ?2, ?3 WHERE EXISTS (SELECT 1 FROM people WHERE PersonID = ?1)"),
                      {MarkerPersonID, MarkerDate, QString::fromLatin1(MarkerText)});
}

// The partner's link, unless some link already points into its domain. Without a configured site
// there is nothing to offer.
bool offerPartnerLink(platform::Database& db)
{
    const QString address =
        core::GetSettingString(platform::keys::ProgramKey, platform::keys::LumaraPartnerSite).trimmed();
    const QString domain = partnerDomain(address);
    if (domain.isEmpty())
        return true;
    const QString existing = core::LookupValueBound(
        QStringLiteral("Address"), QStringLiteral("links"),
        QStringLiteral("links.Address LIKE ?") + platform::SqlText::escapeClause(),
        {platform::SqlText::likeContains(domain)});
    if (!existing.isEmpty())
        return true;
    return db.execute(QStringLiteral("INSERT OR IGNORE INTO links (LinkID, Description, Address, Rank) "
                                     "VALUES (0, ?, ?, 1)"),
                      {QString::fromLatin1(PartnerLinkDescription), address});
}

} // namespace

platform::TableDef lumaraJournalTable()
{
    platform::TableDef table{QStringLiteral("lumara_journal"),
                             {},
                             {QStringLiteral("PersonID"), QStringLiteral("ThisDate")},
                             {platform::ForeignKeyDef{
                                 {QStringLiteral("PersonID")}, QStringLiteral("people"), {QStringLiteral("PersonID")}}}};
    table.fields = {field(QStringLiteral("PersonID"), FieldType::Integer),
                    field(QStringLiteral("ThisDate"), FieldType::Date),
                    field(QStringLiteral("Light"), FieldType::Integer),
                    field(QStringLiteral("Exercise"), FieldType::Integer),
                    field(QStringLiteral("Supplements"), FieldType::YesNo)};
    for (int n = 1; n <= 10; ++n)
        table.fields << field(QStringLiteral("Question%1").arg(n), FieldType::Memo);
    for (int n = 1; n <= 20; ++n)
        table.fields << field(QStringLiteral("Inventory%1").arg(n), FieldType::Integer);
    return table;
}

QString partnerDomain(const QString& address)
{
    if (address.isEmpty())
        return {};
    const QUrl url = QUrl::fromUserInput(address);
    return url.isValid() ? url.host() : QString();
}

void MakeDatabaseChangesLumara()
{
    if (markerPresent())
        return;
    platform::Database& db = core::MainDB();
    platform::Transaction all(db);
    // The table's creation fails when it exists: a table without its marker is left alone.
    const bool done = db.createTable(lumaraJournalTable()) && insertMarker(db) && offerPartnerLink(db);
    if (!done || !all.commit())
        core::LogError(QString::fromLatin1(ModuleName), QStringLiteral("MakeDatabaseChangesLumara"),
                       db.lastError().text());
}

} // namespace lumara
