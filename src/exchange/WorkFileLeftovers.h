#pragma once

#include <QStringList>

namespace exchange {

// Removes what a save ended half way (the program killed, the power gone) left behind of its
// working files, each with the rollback journal SQLite keeps beside a file while it is written:
// in the data folder the import's tlgimport.tmp, the restore's tlgrestore.tmp, the compaction's
// tlg.cmp and a copy's tlg.dat.part; the in-place conversion's tlg2x.dat only when its journal
// shows the conversion was ended (once converted it stays); in the default backup folder and the
// last one written to, tlgbak.zip.part and the archive library's tlgbak.zip.part.XXXXXX. Only those
// names, only there: the data file's own journal is never touched. Only a regular file of this
// user's is removed; anything else under those names (a link, a folder) is set aside, with a line
// in the error log. Answers what it removed.
QStringList RemoveWorkFileLeftovers();

} // namespace exchange
