#pragma once

#include <QString>

namespace profiles {

// Puts a sample profile's journal back as shipped: its activities, meals, measurements, notes
// and weights are replaced by its rows of the *_sample tables, in one transaction. Acts only for
// "-1" and "-2"; any other id changes nothing. On a failure nothing changes, the user sees
// "Error Reseting Data" and the error log names the statement. True when the rows were restored.
bool ResetSampleProfile(const QString& personId);

} // namespace profiles
