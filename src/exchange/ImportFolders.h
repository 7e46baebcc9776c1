#pragma once

#include <QString>

namespace exchange {

// The folders the import window offers. The install folder is the folder the program's data
// were installed to ("InstallDir"), the data folder when none is stored. A folder that starts
// with a drive letter offers the other edition's usual folders on that drive; any other starts
// from the install folder itself.
QString installFolder();
QString trialFolder(const QString& installFolder);                // option 1
QString otherEditionFolder(const QString& installFolder);         // option 2
QString otherEditionTrialFolder(const QString& installFolder);    // option 4
// The other edition's trial folder on the install folder's drive: a folder of that text always
// imports as that edition's trial.
QString otherEditionTrialOnDrive(const QString& installFolder);

} // namespace exchange
