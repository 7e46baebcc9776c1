#pragma once

#include <QString>

// The mood-and-energy programme's switch: one settings value turns the programme on for a whole run.
namespace lumara {

// On for any text but "0" and the empty text (a missing value reads as empty).
bool switchIsOn(const QString& value);

// Reads the value "Lumara" of the program's key into MainState::Lumara. Nothing is written back.
void ReadLumaraSwitch();

} // namespace lumara
