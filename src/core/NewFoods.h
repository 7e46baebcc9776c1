#pragma once

#include <QString>

namespace core {

// The schema name under which the shipped food update file is attached.
inline const QString kFoodUpdate = QStringLiteral("foodupdate");

// Adds a batch of new pre-loaded foods from the food update database at foodUpdateFile to the data
// file's food list, unless the batch's marker food is already there. The marker chooses the batch:
// "" (marker 16098B, the update file's foods from id 7000 on), "2.6" (SD001, from 12581 on) or
// "2.7" (FF644, every food). The foods get new ids after the largest, in the update file's id
// order, in one transaction; each is pre-loaded (type 1), with its serving description, its
// values, 0 in Custom1 to Custom5, SugarAlcohols and TransFat, and NetCarbs = Carbs - Fiber (0 when
// either is unknown). The steps go to foodexer_log.txt and the progress window; a failure (also of
// the presence check) ends the call with one error-log line and adds nothing.
void AddNewFoodData(const QString& foodUpdateFile, const QString& marker);

} // namespace core
