#pragma once

#include <QString>

namespace platform {
class Database;
struct TableDef;
} // namespace platform

// The programme's one table, lumara_journal: one row per profile and day, made the first time the
// program starts with the programme on, together with its marker row and the partner's link.
namespace lumara {

inline constexpr char ModuleName[] = "basLumara";
inline constexpr char MarkerText[] = "Do Not Delete This Record";
inline constexpr char PartnerLinkDescription[] = "LUMARA Program Web Site";

// The table: PersonID, ThisDate, Light, Exercise, Supplements, Question1-10, Inventory1-20; keyed
// by (PersonID, ThisDate); its rows go with their profile.
platform::TableDef lumaraJournalTable();

// The host name a link's address is matched by ("" for an address that has none).
QString partnerDomain(const QString& address);

// At start-up with the programme on: when profile -2 has no marker row yet, makes the table, its
// marker row and (when a partner site is configured and no link to its domain exists) the link,
// all in one transaction. A failure writes one error-log line and leaves the file as it was; a
// table left without its marker (the user deleted it) fails the same way at every start.
void MakeDatabaseChangesLumara();

} // namespace lumara
