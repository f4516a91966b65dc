// The tutor itself, as a new user meets it: the quick start, the main menu
// and its help, a learner added, and a lesson of three lines typed without
// a mistake.
#include "runs.h"
#include "typing.h"

#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

const std::string binDir = QUILLDECK_BIN_DIR;
const std::map<std::string, std::string> quickStart { { "QUILLDECK_QUICK_START", "1" } };

constexpr int lineRow = 12;
constexpr int typedRow = 13;
constexpr int lineColumn = 13;
constexpr int lines = 3;
constexpr const char* f1Key = "\x1bOP";

// Gives up with what the screen shows when `shown` is false.
void expect(const PtyChild& child, bool shown, const char* what)
{
    if (shown)
        return;
    std::string message = std::string("the tutor did not show ") + what + "; the screen:";
    for (int row = 1; row <= 25; ++row)
        message += "\n  |" + child.screen().row(row);
    throw std::runtime_error(message);
}

// Writes `keys` once the program is quiet, as a user answers what shows.
void answer(PtyChild& child, const char* keys)
{
    child.settle(50ms);
    child.write(keys);
}

// Coach to the main menu, a fresh learner directory's roster made.
void toMainMenu(PtyChild& child)
{
    int seen = child.waitForAnyText({ "Selection:", "new one?" }, 20s);
    if (seen == 1) {
        answer(child, "Y\r");
        seen = child.waitForText("Selection:", 18) ? 0 : -1;
    }
    expect(child, seen == 0, "its main menu");
}

void addLearner(PtyChild& child)
{
    answer(child, "3\r");
    expect(child, child.waitForText("ADD NEW USER", 2), "the add user screen");
    for (const char* a : { "Ann\r", "Q\r", "B\r" })
        answer(child, a);
    expect(child, child.waitForText("Ann", 7), "the new learner");
    answer(child, "\x1b");
    expect(child, child.waitForText("Selection:", 18), "the main menu again");
}

// Types the line shown, each key when the previous one has shown; the
// line's last key brings the score board.
void typeLine(PtyChild& child, Typing& typing, int& keys)
{
    std::string line = child.screen().row(lineRow).substr(lineColumn - 1);
    line.erase(line.find_last_not_of(' ') + 1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        char key = line[i];
        int column = lineColumn + static_cast<int>(i);
        bool last = i + 1 == line.size();
        // The last key's bytes are the score board's: not a key's echo.
        Typing lastKey;
        PtyChild::Screen shown = [&](const VtScreen& s) {
            if (last)
                return s.row(19).find("Words Per Minute") != std::string::npos
                    && s.row(22).find("Press Space Bar") != std::string::npos;
            return s.at(typedRow, column) == static_cast<char32_t>(key);
        };
        expect(child, typeKey(child, key, shown, last ? lastKey : typing, last ? 300ms : 15ms), "a typed key");
        ++keys;
    }
}

bool lineShown(const VtScreen& s)
{
    return s.row(typedRow).substr(lineColumn - 2, 2) == ">_" && s.at(lineRow, lineColumn) != U' ';
}

} // namespace

double quickStartMillis(std::string& shown)
{
    auto start = PtyChild::Clock::now();
    PtyChild child(binDir + "/quilldeck", quickStart);
    expect(child, child.waitForText("Make a new one?", 0, 10s), "its first question");
    double millis = secondsSince(start) * 1e3;
    shown = child.output();
    return millis;
}

TutorRound tutorRound(bool measureIdle)
{
    TutorRound round;
    PtyChild child(binDir + "/coach", quickStart);
    toMainMenu(child);
    if (measureIdle) {
        round.menuWakes = wakesPerSecond(child);
        answer(child, f1Key);
        expect(child, child.waitForText("HELP  -", 1, 5s), "its help");
        round.helpWakes = wakesPerSecond(child);
        answer(child, f1Key);
        expect(child, child.waitForText("Selection:", 18), "the main menu after help");
    }
    addLearner(child);
    answer(child, "1\r");
    expect(child, child.waitForText("Select User Number: 1", 18), "the learner choice");
    answer(child, "\r");
    expect(child, child.waitForText("press any key", 24), "the welcome screen");
    // The key that leaves the welcome screen hands off to board and on to
    // drill, whose first screen asks for the speed goal.
    child.settle(50ms);
    auto start = PtyChild::Clock::now();
    child.write("x");
    expect(child, child.waitForText("My speed goal", 17), "the speed goal");
    round.handOffMillis = secondsSince(start) * 1e3;
    answer(child, "\r");
    expect(child, child.waitForText("Press Space Bar to continue.", 22), "the first line's prompt");

    int keys = 0;
    std::int64_t cpu = 0;
    for (int number = 0; number < lines; ++number) {
        answer(child, " ");
        expect(child, child.waitUntil(lineShown), "a line to type");
        if (measureIdle && number == 0) {
            // Past both hints of the first key, then left waiting.
            std::this_thread::sleep_for(1500ms);
            round.lineWakes = wakesPerSecond(child);
        }
        child.settle(50ms);
        std::int64_t before = child.cpuNanos();
        typeLine(child, round.typing, keys);
        cpu += child.cpuNanos() - before;
        if (measureIdle && number == 0)
            round.boardWakes = wakesPerSecond(child);
    }
    round.cpuPer100KeysMillis = static_cast<double>(cpu) / 1e6 * 100 / keys;
    round.peakKb = static_cast<double>(child.peakResidentKb());
    return round;
}
