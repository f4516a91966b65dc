// The probe program on the real terminal runner: keys through the field
// editor, a burst through inkey and print, and hand-offs to itself.
#include "runs.h"
#include "typing.h"

#include <stdexcept>

namespace {

using namespace std::chrono_literals;

constexpr int typedKeys = 200;
constexpr int burstKeys = 500;
constexpr int fieldRow = 10;
// The probe's field holds 70 characters: Enter starts a new one first.
constexpr int fieldKeys = 60;

PtyChild probe(const std::string& mode, std::map<std::string, std::string> env = {})
{
    env["QUILLDECK_PROBE"] = mode;
    return PtyChild(QUILLDECK_PROBE_PATH, env);
}

bool rowBlank(const VtScreen& s, int row) { return s.row(row).find_first_not_of(' ') == std::string::npos; }

} // namespace

Typing fieldEditorTyping()
{
    PtyChild child = probe("field");
    if (!child.waitForText("FIELD PROBE", 1, 5s))
        throw std::runtime_error("the field probe did not start");
    child.settle(50ms);
    Typing typing;
    for (int i = 0; i < typedKeys; ++i) {
        if (i > 0 && i % fieldKeys == 0) {
            child.write("\r");
            if (!child.waitUntil([](const VtScreen& s) { return rowBlank(s, fieldRow); }, 2s))
                throw std::runtime_error("the field probe started no new field");
            child.settle(30ms);
        }
        char key = static_cast<char>('a' + i % 26);
        int column = i % fieldKeys + 1;
        if (!typeKey(child, key, [&](const VtScreen& s) { return s.at(fieldRow, column) == static_cast<char32_t>(key); }, typing))
            throw std::runtime_error("an echo of the field editor did not arrive");
    }
    return typing;
}

double fieldBurstMillis()
{
    PtyChild child = probe("field");
    if (!child.waitForText("FIELD PROBE", 1, 5s))
        throw std::runtime_error("the field probe did not start");
    child.settle(50ms);
    std::string burst;
    for (int i = 0; i + 1 < burstKeys; ++i)
        burst += static_cast<char>('a' + i % 25);
    burst += 'z';
    // The field holds 70 characters; the keys after the 70th replace its
    // last one, so the burst ends with the first 69 and the last key.
    constexpr int fieldLength = 70;
    auto start = PtyChild::Clock::now();
    child.write(burst);
    if (!child.waitUntil([&](const VtScreen& s) {
            return s.at(fieldRow, fieldLength) == U'z' && s.at(fieldRow, fieldLength - 1) == static_cast<char32_t>(burst[fieldLength - 2]);
        }, 5s))
        throw std::runtime_error("the field probe lost keys of a burst");
    return secondsSince(start) * 1e3;
}

namespace {

// Seconds from start to end of the probe handing off to itself `hops`
// times; each start reads and checks the blob and shows the carried screen.
double probeChainSeconds(int hops)
{
    auto start = PtyChild::Clock::now();
    PtyChild child = probe("handoff", { { "QUILLDECK_PROBE_HOPS", std::to_string(hops) } });
    int status = child.waitExit();
    double seconds = secondsSince(start);
    std::string last = "HOP " + std::to_string(hops) + " ";
    if (status != 0 || child.screen().row(hops % 24 + 1).rfind(last, 0) != 0)
        throw std::runtime_error("the hand-off chain did not complete: status " + std::to_string(status) + ", row "
            + child.screen().row(hops % 24 + 1));
    return seconds;
}

} // namespace

double probeHopMillis()
{
    constexpr int hops = 20;
    double alone = probeChainSeconds(0);
    return (probeChainSeconds(hops) - alone) / hops * 1e3;
}
