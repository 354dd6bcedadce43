// Every wait of the program: a key, a delay, a tick. The screen is shown at each wait, never per
// write, and the tick hook runs about 18.2 times a second from within the waits.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/backend.h"

namespace nimbo::platform {

// The backend in use; without one (batch commands) nothing is shown and a key wait answers
// Esc, since nobody is there to press a key.
void SetBackend(std::unique_ptr<Backend> backend);
Backend* CurrentBackend();

// The routine the timer tick calls; none at start. A new one that wants the old one to run as
// well calls it itself.
void SetTickHook(void (*hook)());
void (*TickHook())();

// Lets ms milliseconds pass with the screen shown; keys typed meanwhile stay queued.
void Delay(int ms);

// True when a key is waiting; shows the screen but does not wait.
bool KeyPressed();

// The standard key source: a waiting key, else waits until the next tick for one.
bool PollKey(KeyWord& key);

// Waits for a key.
KeyWord WaitForKey();

// The insert flag of the keyboard, toggled by every Ins taken from the queue; off at start.
bool InsertMode();
void SetInsertMode(bool on);

// Shows the screen now (the waits do it themselves).
void PresentNow();

// Forgets queued keys and the tick phase (tests).
void ResetWaits();

}  // namespace nimbo::platform
