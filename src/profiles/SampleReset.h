#pragma once

#include <QString>

namespace profiles {

// Puts a sample profile's journal back as shipped: its activities, meals, measurements, notes
// and weights are replaced by its rows of the *_sample tables, in one transaction. Acts only for
// "-1" and "-2"; any other id changes nothing. A journal that is as shipped already is not written.
// On a failure nothing changes, the user sees "Error Reseting Data" with the reason in plain words
// and the error log names the statement. True when the rows are as shipped.
bool ResetSampleProfile(const QString& personId);

} // namespace profiles
