#pragma once

class QPushButton;

namespace journal {

// The New and Delete buttons of notes or measurements, by how many records the binding holds: with
// none, New is enabled and Delete not; otherwise Delete is, and New only while every day is shown
// (a day holds one note and one set of measurements).
void setRecordButtons(QPushButton* newButton, QPushButton* deleteButton, int recordCount, bool oneDay);

} // namespace journal
