// The measurements behind the figures: the tutor driven through a lesson,
// the probe program, and the floors (a raw `cat` in the same pseudo-terminal,
// a bare exec).
#pragma once

#include <string>
#include <vector>

// What a round of typing gives: each key's time until its echo shows, and
// the bytes the terminal received for it.
struct Typing {
    std::vector<double> echoMicros;
    std::vector<double> bytes;
};

struct TutorRound {
    Typing typing;          // the keys of drill lines but each line's last
    double handOffMillis = 0; // the welcome screen's key until drill's first screen
    double cpuPer100KeysMillis = 0;
    double peakKb = 0;      // drill's largest resident set
    // Wake-ups per second while left waiting (measured when asked).
    double menuWakes = 0, helpWakes = 0, lineWakes = 0, boardWakes = 0;
};

struct CatRound {
    Typing typing;
    double burstMillis = 0;
    double cpuPer100KeysMillis = 0;
    double peakKb = 0;
    double wakes = 0;
};

// Seconds a program is left waiting when its wake-ups are counted.
constexpr double idleSeconds = 5;

TutorRound tutorRound(bool measureIdle);
// The quick start until desk takes a key; `shown` receives what the
// terminal was sent meanwhile.
double quickStartMillis(std::string& shown);
Typing fieldEditorTyping();
double fieldBurstMillis();
double probeHopMillis();

CatRound catRound(bool measureIdle);
// A bare exec drawing `shown` until it is on the screen.
double catShowsMillis(const std::string& shown);
double execHopMillis();
