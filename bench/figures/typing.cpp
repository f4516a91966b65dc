// Typing one key at a time, and counting the wake-ups of a waiting program.
#include "typing.h"

#include <thread>

// Times a key from just before it is written until the screen test holds, then waits for quiet so
// that the byte count includes what follows the echo. A key whose echo fails to come adds neither
// a time nor a byte count, which keeps the two lists the same length. Wake-ups are the growth in
// voluntary context switches over a sleep, divided by the time that really passed.
double secondsSince(PtyChild::Clock::time_point start)
{
    return std::chrono::duration<double>(PtyChild::Clock::now() - start).count();
}

bool typeKey(PtyChild& child, char key, const PtyChild::Screen& shown, Typing& typing, std::chrono::milliseconds quiet)
{
    std::size_t before = child.received();
    auto start = PtyChild::Clock::now();
    child.write(std::string_view(&key, 1));
    if (!child.waitUntil(shown, std::chrono::seconds(2)))
        return false;
    typing.echoMicros.push_back(secondsSince(start) * 1e6);
    child.settle(quiet);
    typing.bytes.push_back(static_cast<double>(child.received() - before));
    return true;
}

double wakesPerSecond(PtyChild& child)
{
    // Lets work left from the last key or screen die down, so that it is not counted as waking
    // while idle.
    child.settle(std::chrono::milliseconds(300));
    long before = child.voluntarySwitches();
    auto start = PtyChild::Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    return static_cast<double>(child.voluntarySwitches() - before) / secondsSince(start);
}
