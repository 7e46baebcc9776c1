#pragma once

#include "art/ShippedPicture.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace art {

// Every picture of the shipped folder.
std::vector<ShippedPicture> shippedPictures();

// Writes every picture and sound into the folder; a file whose bytes are already there is left
// untouched. Returns the problems met (empty when all went well).
QStringList writeShippedArt(const QString& folder);

} // namespace art
