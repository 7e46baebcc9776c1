#pragma once

#include <functional>

class QDBusConnection;

namespace platform {

// The accessibility bus connection of Qt's bridge, on which screen readers reach the program.
QDBusConnection readerBus();

// Keys a screen reader's registry holds. While any reader listens for events on the accessibility
// bus, Qt's bridge takes every key the program is given, asks the registry whether a reader wants it,
// and hands it on only with the answer (or when the registry is late past the bridge's own bound):
// on a busy machine a key typed before a reader's request, or a sync, was handled after it (the
// Return that answers a box came after the press that followed it). Calls then once the registry has
// answered every key asked before this call, and the keys it gave back have been handled: a question
// of the program's own on the same connection is answered behind them, as the registry answers one
// connection in order. At once where no reader's bus is reached; past ReaderBusKeysBound all the same.
void afterReaderBusKeys(std::function<void()> then);

// Calls then as soon as the registry's answer to a question asked now comes, before the keys it
// handed on with the answers before it have been handled (they are posted by then, so an event
// posted from then comes after them). False, and nothing called, where no reader's bus is reached.
bool whenReaderBusAnswers(std::function<void()> then);

// Past the bridge's own bound on the registry's answer to a key (a tenth of a second), after which it
// hands the key on; well within the time a reader waits for the program's answer to its request.
constexpr int ReaderBusKeysBound = 250;

} // namespace platform
