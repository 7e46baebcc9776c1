#pragma once

#include <QString>

class QWidget;

namespace exchange {

// The folder picker behind the Browse buttons: modal, with the instruction as its title and the
// start folder selected. The confirmed folder's full path without a trailing separator (the
// root stays "/"), or "" when the user cancels.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder);

} // namespace exchange
