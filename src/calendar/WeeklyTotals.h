#pragma once

#include "calendar/MonthGrid.h"
#include "units/Colors.h"

#include <QString>

#include <array>
#include <optional>

// The week totals beside the six rows, the month total, and the colours of shown losses. All of
// it is worked out from what the cells show, never from the data file.
namespace calendar {

inline constexpr units::OleColor LossColorGain = 0x0000FF;  // red
inline constexpr units::OleColor LossColorSame = 0x000000;  // black
inline constexpr units::OleColor LossColorLoss = 0x008000;  // green

// The colour of a shown value: times the loss factor it is a stored loss, so a loss is green and a
// gain red whichever sign the user chose; black for no change and with colour coding off.
units::OleColor lossColor(double shownValue, int lossFactor, bool colorCoding);
// The same for a label's text; an empty or unreadable text has no colour (none).
std::optional<units::OleColor> lossTextColor(const QString& shownText, int lossFactor, bool colorCoding);

// What one cell shows, as far as the totals care.
struct CellLoss {
    bool weightVisible = false;
    bool weightEnabled = false; // disabled boxes are days of the neighbouring months
    QString lossText;           // the shown loss, or empty
};

struct MonthTotals {
    std::array<QString, WeekRowCount + 1> weekText{}; // index 1..6
    std::array<units::OleColor, WeekRowCount + 1> weekColor{};
    QString monthText;
    units::OleColor monthColor = LossColorSame;
};

// Rows count every visible cell; the month counts only the enabled ones (days of the month).
// Shown values are summed as shown, already rounded by their labels.
MonthTotals monthTotals(const std::array<CellLoss, CellCount + 1>& cells, int uomId, int lossFactor,
                        bool colorCoding);

} // namespace calendar
