// Typing into a program on the pseudo-terminal one key at a time: each key
// is written, its echo waited for on the screen, and the bytes it brought
// counted once the program is quiet again.
#pragma once

#include "bench/pty/pty_child.h"
#include "runs.h"

#include <chrono>

// Seconds from now, as a double.
double secondsSince(PtyChild::Clock::time_point start);

// Writes `key`, waits until `shown` holds, then reads until the program is
// quiet for `quiet`. Adds the key's echo time and bytes to `typing`; false
// when the echo did not come.
bool typeKey(PtyChild& child, char key, const PtyChild::Screen& shown, Typing& typing,
    std::chrono::milliseconds quiet = std::chrono::milliseconds(15));

// Wake-ups per second of a program left waiting for `idleSeconds`.
double wakesPerSecond(PtyChild& child);
