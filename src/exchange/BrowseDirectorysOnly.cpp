#include "exchange/BrowseDirectorysOnly.h"

#include "platform/Modal.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder)
{
    Q_UNUSED(owner) // the chooser stands over the active window, which is the owner here
    // A start folder that does not exist selects nothing.
    const QString start = QFileInfo(startFolder).isDir() ? startFolder : QString();
    const QString chosen = platform::Modal::folder(title, start);
    if (chosen.isEmpty())
        return {};
    return QDir::cleanPath(chosen);
}

} // namespace exchange
