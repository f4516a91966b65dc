// Decoding of terminal keys into characters and scan codes.
#include "common/terminal/terminal_keys.h"

#include <array>
#include <string>
#include <utility>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace terminalKeys {

namespace {

// Key codes of our own for sequences we teach the library: the base plus
// the scan code. Far above the codes the library hands out itself.
constexpr int ownCodeBase = 0x4000;

constexpr int f1Scan = 59, shiftF1Scan = 84, ctrlF1Scan = 94, altF1Scan = 104;
constexpr std::uint32_t ctrlA = 1, ctrlC = 3, ctrlLastLetter = 26;
constexpr std::uint32_t firstPrintableBeyondAscii = 0xA0;

// Library key codes and the scan codes they stand for.
constexpr std::array<std::pair<int, int>, 19> scanOfKeyCode { {
    { KEY_HOME, 71 }, { KEY_A1, 71 }, { KEY_FIND, 71 },
    { KEY_UP, 72 },
    { KEY_PPAGE, 73 }, { KEY_A3, 73 },
    { KEY_LEFT, 75 },
    { KEY_B2, 76 },
    { KEY_RIGHT, 77 },
    { KEY_END, 79 }, { KEY_C1, 79 }, { KEY_SELECT, 79 },
    { KEY_DOWN, 80 },
    { KEY_NPAGE, 81 }, { KEY_C3, 81 },
    { KEY_IC, 82 },
    { KEY_DC, 83 },
    { KEY_BEG, 76 },
    { KEY_LL, 79 },
} };

// Sequences many terminals send whatever their description says.
constexpr std::array<std::pair<const char*, int>, 26> plainSequences { {
    { "\033Om", 74 }, { "\033Ok", 78 }, { "\033Ou", 76 }, { "\033OE", 76 }, { "\033[E", 76 }, { "\033[G", 76 },
    { "\033[H", 71 }, { "\033OH", 71 }, { "\033[1~", 71 }, { "\033[7~", 71 },
    { "\033[F", 79 }, { "\033OF", 79 }, { "\033[4~", 79 }, { "\033[8~", 79 },
    { "\033[A", 72 }, { "\033OA", 72 }, { "\033[B", 80 }, { "\033OB", 80 },
    { "\033[C", 77 }, { "\033OC", 77 }, { "\033[D", 75 }, { "\033OD", 75 },
    { "\033[2~", 82 }, { "\033[3~", 83 }, { "\033[5~", 73 }, { "\033[6~", 81 },
} };

// The xterm forms of F1..F10 with modifier parameter `m` (0 = none).
// Built by appending: g++ 12 misreads some concatenations as overlapping.
std::string functionKeySequence(int n, int m)
{
    static constexpr const char* finals = "PQRS";
    static constexpr std::array<int, 6> numbers { 15, 17, 18, 19, 20, 21 };
    std::string sequence = "\033";
    if (n <= 4) {
        if (m == 0) {
            sequence += 'O';
        } else {
            sequence.append("[1;");
            sequence.append(std::to_string(m));
        }
        sequence += finals[n - 1];
        return sequence;
    }
    sequence += '[';
    sequence.append(std::to_string(numbers[n - 5]));
    if (m != 0) {
        sequence += ';';
        sequence.append(std::to_string(m));
    }
    sequence += '~';
    return sequence;
}

void defineIfUnknown(const std::string& sequence, int scan)
{
    if (key_defined(sequence.c_str()) == 0)
        define_key(sequence.c_str(), ownCodeBase + scan);
}

} // namespace

void defineExtraSequences()
{
    struct Modifier {
        int parameter;
        int firstScan;
    };
    static constexpr std::array<Modifier, 4> modifiers { { { 0, f1Scan }, { 2, shiftF1Scan }, { 5, ctrlF1Scan }, { 3, altF1Scan } } };
    for (int n = 1; n <= 10; ++n) {
        for (const Modifier& m : modifiers)
            defineIfUnknown(functionKeySequence(n, m.parameter), m.firstScan + n - 1);
        // Alt sent as ESC before the key: the xterm form and the
        // description's own.
        std::string escPrefixed = "\033";
        escPrefixed.append(functionKeySequence(n, 0));
        defineIfUnknown(escPrefixed, altF1Scan + n - 1);
        std::string capability = "kf";
        capability.append(std::to_string(n));
        const char* own = tigetstr(capability.c_str());
        if (own != nullptr && own != reinterpret_cast<const char*>(-1) && own[0] == '\033') {
            std::string ownPrefixed = "\033";
            ownPrefixed.append(own);
            defineIfUnknown(ownPrefixed, altF1Scan + n - 1);
        }
    }
    for (const auto& [sequence, scan] : plainSequences)
        defineIfUnknown(sequence, scan);
}

std::optional<RawKey> decode(std::uint32_t value, bool isKeyCode)
{
    auto scanKey = [](int scan) { return RawKey { 0, static_cast<std::uint8_t>(scan) }; };
    auto charKey = [](int ch) { return RawKey { static_cast<std::uint8_t>(ch), 0 }; };
    if (!isKeyCode) {
        switch (value) {
        case 8:
        case 127:
            return charKey(8);
        case 9:
            return charKey(9);
        case 10:
        case 13:
            return charKey(13);
        case 27:
            return charKey(27);
        case ctrlC:
            return ctrlCKey;
        default:
            // Printable characters, and Ctrl+letter as its control
            // character (a wrong key in a lesson line).
            if ((value >= 32 && value <= 126) || (value >= ctrlA && value <= ctrlLastLetter))
                return charKey(static_cast<int>(value));
            // A printable character beyond ASCII (not a control of the
            // C1 set) is typed, but cannot be taken.
            if (value >= firstPrintableBeyondAscii)
                return refusedCharacterKey;
            return std::nullopt;
        }
    }
    int code = static_cast<int>(value);
    if (code == KEY_BACKSPACE)
        return charKey(8);
    if (code == KEY_ENTER)
        return charKey(13);
    if (code > ownCodeBase && code <= ownCodeBase + 255)
        return scanKey(code - ownCodeBase);
    // Function keys: the library numbers Shift+Fn as F(12+n), Ctrl+Fn as
    // F(24+n) and Alt+Fn as F(48+n).
    struct FunctionBlock {
        int firstLibraryKey;
        int firstScan;
    };
    static constexpr std::array<FunctionBlock, 4> blocks { { { 1, f1Scan }, { 13, shiftF1Scan }, { 25, ctrlF1Scan }, { 49, altF1Scan } } };
    for (const FunctionBlock& b : blocks)
        if (code >= KEY_F(b.firstLibraryKey) && code < KEY_F(b.firstLibraryKey + 10))
            return scanKey(b.firstScan + code - KEY_F(b.firstLibraryKey));
    for (const auto& [keyCode, scan] : scanOfKeyCode)
        if (code == keyCode)
            return scanKey(scan);
    return std::nullopt;
}

} // namespace terminalKeys
