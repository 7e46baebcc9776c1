#pragma once

#include <QString>
#include <QVariant>

namespace platform {
class DataSource;
}

namespace shell {

// The order proposed for a new link: one more than the largest rank other than 99 (the rank kept
// for the last place); "" when there is none.
QString NextLinkRank();

// Adds a link through the binding with the next LinkID, taken in the same transaction as the
// insert, then runs the binding again and makes the new row current. The new id; 0 when the row
// could not be written (an error-log line says why).
int AddLink(platform::DataSource& datLinks, const QString& description, const QString& address, const QVariant& rank);

// What the New button does until the add-record dialog is part of the program: asks for the
// description, the address and the order in turn; a cancelled question adds nothing.
int AddLinkByPrompts(platform::DataSource& datLinks);

} // namespace shell
