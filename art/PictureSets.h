#pragma once

#include "art/ShippedPicture.h"

#include <vector>

// The shipped pictures, by where the program shows them.
namespace art::pictures {

// Splash, About box, update wizard, sponsor logo and reward window.
std::vector<ShippedPicture> brand();
// The navigation frame's six picture buttons and the programme's journal button.
std::vector<ShippedPicture> navigation();
// The body pictures of the journal's measurements, a man's set and a woman's set.
std::vector<ShippedPicture> body();
// Small button faces (month arrows, quick journal, profiles, serving fractions) and the icon.
std::vector<ShippedPicture> buttons();
// Pictures of the lessons that do not show the program's own windows.
std::vector<ShippedPicture> lessons();
// Pictures of the lessons that illustrate the program's own windows.
std::vector<ShippedPicture> lessonScreens();

} // namespace art::pictures
