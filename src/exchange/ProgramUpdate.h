#pragma once

#include <QString>

namespace exchange {

class UpdateClient;

// The command behind the update window's Next: sets up a new update client (replacing the last
// one) and starts the check; the answer is shown when it arrives. The service's address is a
// setting with an empty default; while it is empty the command says so and asks nothing.
void mnuFileAppUpdate_Click();

// The client of the last check, or nullptr.
UpdateClient* updateClient();

// The answer of a check, as the user sees it.
void client_OnRequestComplete(const QString& errorText);

} // namespace exchange
