#pragma once

#include <QStringList>

namespace exchange {

// Removes what a save ended half way (the program killed, the power gone) left behind of its
// working files: tlgimport.tmp and tlgrestore.tmp in the data folder, and in the default backup
// folder and the last one written to, tlgbak.zip.part and the archive library's
// tlgbak.zip.part.XXXXXX. Only those names, only there, only plain files. Answers what it removed.
QStringList RemoveWorkFileLeftovers();

} // namespace exchange
