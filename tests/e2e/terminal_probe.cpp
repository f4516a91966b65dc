// A small program on the real terminal runner for the end-to-end tests and
// the benchmarks. QUILLDECK_PROBE picks what it does:
//   keys     shows every key as it is decoded: C<code> for a character,
//            S<scan> for an extended key; "q" ends it.
//   echo     echoes typed characters straight through inkey, print and
//            present; ESC ends it.
//   field    echoes typed characters through the field editor, one field
//            after another; ESC ends it.
//   colours  shows every colour and the box and block characters, then
//            waits for "q".
//   handoff  hands off to itself QUILLDECK_PROBE_HOPS times (default 3),
//            each start adding a line "HOP n PID p" to the carried screen;
//            with QUILLDECK_PROBE_WAIT set the first one waits for "g"
//            before it hands off, and the last one shows the keys it reads
//            on row 25 until "q".
//   spin     shows "SPIN PROBE", then computes for ever without looking at
//            keys or signals (a program that does not respond).
// QUILLDECK_PROBE_WAKE_MS sets how often the echo loop wakes while idle.
#include "common/dialogues/field_editor.h"
#include "common/platform/program_context.h"
#include "common/handoff/program_main.h"
#include "common/record/starting_values.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr const char* selfName = "terminal_probe";

std::string_view setting(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

int numberSetting(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// A label and a number. Built by appending: g++ 12 misreads a literal
// concatenated with a temporary string as an overlapping copy.
std::string labelled(std::string label, long number)
{
    label.append(std::to_string(number));
    return label;
}

std::string keyToken(const std::string& key)
{
    if (key.size() == 1)
        return labelled("C", static_cast<unsigned char>(key[0]));
    return labelled("S", static_cast<unsigned char>(key[1]));
}

Transfer showKeys(Platform& p)
{
    Console& con = p.console;
    con.cls();
    con.print("KEY PROBE");
    std::string log;
    int count = 0;
    for (;;) {
        con.locate(2, 1);
        con.print(labelled("COUNT ", count));
        con.locate(3, 1);
        con.print(log);
        p.waitKeyUntil(p.now() + 1000000);
        std::string key = p.inkey();
        if (key.empty())
            continue;
        if (key == "q")
            return Transfer::endProgram("probe done", 0);
        log += keyToken(key);
        log += ' ';
        if (log.size() > 1500)
            log.erase(0, log.size() - 1500);
        ++count;
    }
}

Transfer echoKeys(Platform& p)
{
    std::int64_t wake = numberSetting("QUILLDECK_PROBE_WAKE_MS", 1000) * 1000LL;
    Console& con = p.console;
    con.cls();
    con.print("ECHO PROBE");
    con.locate(10, 1);
    con.showCursor(true);
    for (;;) {
        p.waitKeyUntil(p.now() + wake);
        std::string key = p.inkey();
        if (key.empty() || key.size() != 1)
            continue;
        if (key[0] == 27)
            return Transfer::endTutor();
        if (key[0] < 32)
            continue;
        if (con.column() >= 75) {
            con.locate(10, 1);
            con.spaces(79);
            con.locate(10, 1);
        }
        con.print(key);
    }
}

Transfer echoField(SessionRecord& r, Platform& p)
{
    ProgramContext c(r, p);
    r.idleLimit = 20;
    Console& con = p.console;
    con.cls();
    con.print("FIELD PROBE");
    for (;;) {
        con.locate(10, 1);
        con.spaces(79);
        con.locate(10, 1);
        c.fieldLength = 70;
        editPrintable(c);
        if (r.keyCode == 99 || r.abortFlag != 0)
            return Transfer::endTutor();
    }
}

Transfer showColours(Platform& p)
{
    Console& con = p.console;
    con.cls();
    con.print("COLOUR PROBE");
    // Row 3: foregrounds 0..15 on black; row 4: backgrounds 0..7 under
    // white; row 5: blinking, reverse, bright and normal.
    for (int fg = 0; fg < 16; ++fg) {
        con.locate(3, fg + 1);
        con.setColour(fg, 0);
        con.print(std::string(1, static_cast<char>('A' + fg)));
    }
    for (int bg = 0; bg < 8; ++bg) {
        con.locate(4, bg + 1);
        con.setColour(7, bg);
        con.print(std::string(1, static_cast<char>('a' + bg)));
    }
    con.locate(5, 1);
    con.setColour(23, 0);
    con.print("K");
    con.setColour(0, 7);
    con.print("R");
    con.setColour(15, 0);
    con.print("B");
    con.setColour(7, 0);
    con.print("N");
    con.locate(6, 1);
    static constexpr unsigned char boxes[] = { 201, 205, 187, 186, 200, 188, 196, 179, 218, 191, 192, 217, 219, 220, 223, 24 };
    con.print(std::string(reinterpret_cast<const char*>(boxes), sizeof boxes));
    // The bottom right cell as well (printing there would scroll).
    con.buffer().at(25, 80) = Cell { 'Z', {} };
    while (p.inkey() != "q")
        p.waitKeyUntil(p.now() + 1000000);
    return Transfer::endProgram("colours done", 0);
}

// Hops counted in `loopJ`, a work variable that may hold any value, on top
// of the starting values, so the record passes the checks of a hand-off
// however many hops are asked for.
Transfer handOffToSelf(SessionRecord& r, Platform& p)
{
    int hops = numberSetting("QUILLDECK_PROBE_HOPS", 3);
    if (r.state == 0) {
        giveStartingValues(r);
        r.loopJ = 0;
    }
    int hop = r.loopJ;
    Console& con = p.console;
    if (hop == 0) {
        // A full screen of box characters in many colours, so every
        // hand-off redraws all of it.
        for (int row = 1; row <= screenRows; ++row)
            for (int column = 1; column <= screenColumns; ++column) {
                Cell& cell = con.buffer().at(row, column);
                cell.ch = static_cast<std::uint8_t>(176 + (row * 7 + column) % 48);
                cell.attribute = { static_cast<std::uint8_t>((row + column) % 16), static_cast<std::uint8_t>(row % 8), false };
            }
    }
    // In the normal colour: after a hand-off the first cell sent must
    // switch the terminal to it by name.
    con.setColour(7, 0);
    con.locate(hop % 24 + 1, 1);
    con.print(labelled("HOP ", hop));
    con.print(labelled(" PID ", getpid()));
    con.print(" ");
    p.present();
    bool waiting = std::getenv("QUILLDECK_PROBE_WAIT") != nullptr;
    if (hop == 0 && waiting)
        while (p.inkey() != "g")
            p.waitKeyUntil(p.now() + 1000000);
    if (hop < hops) {
        r.loopJ = static_cast<std::int16_t>(hop + 1);
        return Transfer::handOff(ProgramKind::Coach);
    }
    if (waiting) {
        std::string log = "KEYS";
        for (;;) {
            con.locate(25, 1);
            con.print(log);
            p.waitKeyUntil(p.now() + 1000000);
            std::string key = p.inkey();
            if (key == "q")
                break;
            if (!key.empty()) {
                log += ' ';
                log += keyToken(key);
            }
        }
    }
    return Transfer::endProgram("hops done", 0);
}

Transfer spin(Platform& p)
{
    p.console.cls();
    p.console.print("SPIN PROBE");
    p.present();
    volatile unsigned long turns = 0;
    for (;;)
        turns = turns + 1;
}

Transfer probe(SessionRecord& r, Platform& p)
{
    std::string_view mode = setting("QUILLDECK_PROBE", "keys");
    if (mode == "echo")
        return echoKeys(p);
    if (mode == "field")
        return echoField(r, p);
    if (mode == "colours")
        return showColours(p);
    if (mode == "handoff")
        return handOffToSelf(r, p);
    if (mode == "spin")
        return spin(p);
    return showKeys(p);
}

// The probe runs as the one program of its run: every hand-off starts it again.
std::string_view probeName(ProgramKind) { return selfName; }

} // namespace

int main(int argc, char** argv) { return programMain(ProgramKind::Coach, probe, argc, argv, probeName); }
