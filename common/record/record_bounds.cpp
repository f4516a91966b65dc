// The session record's bounds, one rule per field. Work variables (a
// routine writes them before it reads them) and the driver search's words
// may hold any value of their type and have no rule.
#include "common/record/record_bounds.h"

#include "common/record/layout_table.h"
#include "common/record/starting_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

namespace {

// Tests a session record against a table of rules and names the first field that breaks its own.
// fieldOutOfBounds() walks the table in order and hands the record to each rule's function until
// one answers false. Those functions lean on the small helpers here: inclusive ranges for
// integers, finite tests for reals, a length limit with a character class for text, and lists of
// exact values. Nothing is changed or remembered between calls, and each rule reads a single
// field.
bool within(int value, int low, int high) { return value >= low && value <= high; }

// Takes the array by reference so that its length N is deduced from the type; a pointer would not
// match. A two-dimensional field such as pace is therefore passed one row at a time by its rule.
template <class T, std::size_t N>
bool allWithin(const T (&values)[N], int low, int high)
{
    // One bad element fails the whole field: with limits 0 and 10, the values 0, 10 and 11 fail
    // because of the 11.
    return std::all_of(std::begin(values), std::end(values), [&](T v) { return within(v, low, high); });
}

// Both ends are included, so idleLimit with limits 1 and 1440 accepts 1440 and refuses 0.5. NaN
// and the infinities fail whatever the limits are.
bool realWithin(float value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

// Used for the statistics, which have no range of their own: negative and very large numbers pass,
// and a single NaN or infinity fails the field. An empty span passes.
bool realsFinite(std::span<const float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Shows an array of any number of dimensions as one flat run of floats, so that realsFinite()
// needs no nested loops. The argument must be the array itself, made of floats and nothing else:
// other element types would have their bytes read as floats, and for a pointer sizeof would
// measure only the pointer. The span owns nothing and is valid as long as the record is.
template <class T>
std::span<const float> realsOf(const T& array)
{
    // sizeof gives the bytes of all dimensions together: a 3 by 4 array of four-byte floats has 48
    // bytes, which makes 12 elements.
    return { reinterpret_cast<const float*>(&array), sizeof array / sizeof(float) };
}

// Which characters a text field may hold.
enum class Chars {
    // For raw bytes such as clockStartBytes, where values below 32 are ordinary data.
    any,       // bytes of any value
    // Needed for the box and hand drawings, whose characters lie above 126.
    shown,     // code page 437 without the control codes
    printable, // 32..126
    // Leaves out the blank, which printable allows.
    typeable,  // 33..126: a letter order's characters
    // The one class that admits a control code, and only the carriage return.
    drillSet,  // typeable letters, the blank and carriage return of the suffix
    fileName,  // a name without a directory or drive in it
};

// Takes an unsigned char because the upper half of the code page must compare as 128 to 255. As a
// signed char those codes would be negative and fail every lower limit.
bool charAllowed(unsigned char ch, Chars chars)
{
    switch (chars) {
    case Chars::any:
        return true;
    case Chars::shown:
        // There is no upper limit, so 127 and the codes from 128 to 255 pass; 31 is the last one
        // refused.
        return ch >= 32;
    case Chars::printable:
        return ch >= 32 && ch <= 126;
    case Chars::typeable:
        return ch >= 33 && ch <= 126;
    case Chars::drillSet:
        // The range already covers the blank of the suffix; its carriage return, code 13, has to
        // be named separately. A tab, code 9, still fails.
        return (ch >= 32 && ch <= 126) || ch == '\r';
    case Chars::fileName:
        // Refusing both slashes and the colon rules out names such as "A:X" and "D/X". The
        // comparison with 127 is strict, so the highest code accepted is 126.
        return ch >= 32 && ch < 127 && ch != '/' && ch != '\\' && ch != ':';
    }
    // Every enumerator returns inside the switch, so only a value outside the enumeration gets
    // here, and it is refused.
    return false;
}

// maxLength is a ceiling, not a required length. An empty string passes in every class, because
// there is no character to refuse; the rules for single box characters therefore accept either
// none or one.
bool text(const QStr& s, std::size_t maxLength, Chars chars)
{
    std::string_view v = s.view();
    // The length is tested first, so an overlong string fails without a look at its characters.
    // With QStr::capacity as the limit that test cannot fail, and the characters alone decide. The
    // cast is needed because plain char may be signed.
    return v.size() <= maxLength && std::all_of(v.begin(), v.end(), [&](char ch) { return charAllowed(static_cast<unsigned char>(ch), chars); });
}

// Compares whole strings, and case counts: where "desk" is listed, "Desk" and "desk " both fail.
// An empty string passes only if the list holds an empty entry, as the rules for nextProgram and
// setSuffix do.
bool oneOf(const QStr& s, std::initializer_list<std::string_view> values)
{
    return std::find(values.begin(), values.end(), s.view()) != values.end();
}

// A data drive prefix: the current drive or one of A: to D:.
bool drivePrefix(const QStr& s)
{
    // The size is tested before the indexing, so s[0] and s[1] are read only when the string has
    // exactly two bytes. A prefix with anything after it is three bytes or longer and fails.
    return s.empty() || (s.size() == 2 && s[0] >= 'a' && s[0] <= 'd' && s[1] == ':');
}

// The pointer must lead to at least four bytes. They are unsigned, so only upper limits are
// needed: 23, 59, 59, 99 passes, while 24, 0, 0, 0 fails on its first byte.
bool clockValue(const std::uint8_t* bytes) { return bytes[0] <= 23 && bytes[1] <= 59 && bytes[2] <= 59 && bytes[3] <= 99; }
// Lets the record's byte arrays share the limits that clockText() applies to text, so the two
// forms cannot drift apart.
bool clockValue(const ClockBytes& clock) { return clockValue(clock.data()); }

// The four clock bytes kept as text: none yet, or a clock value.
bool clockText(const QStr& s)
{
    // An empty text means that no clock has been stored yet, which is allowed; a text of one to
    // three bytes is not.
    if (s.empty())
        return true;
    std::array<std::uint8_t, 4> bytes {};
    if (s.size() != 4)
        return false;
    // Must follow the size test, since it reads four bytes whatever the length. Copying into
    // unsigned bytes also keeps a code such as 200 from turning negative and slipping under the
    // upper limits.
    std::memcpy(bytes.data(), s.view().data(), 4);
    return clockValue(bytes.data());
}

// Filled by board from its layouts, or not yet built.
bool layoutString(const QStr& s) { return s.empty() || s.size() == 83; }

// A function of its own, because the four numbers of an entry have different limits and
// allWithin() applies one pair of limits to a whole array.
bool characterTable(const SessionRecord& r)
{
    // A single bad number in any entry fails the table: 65, 30, 1, 0 passes, but 65, 30, 2, 0
    // fails because the third number may only be 0 or 1.
    for (const auto& entry : r.charTable)
        if (!within(entry[0], 0, 127) || !within(entry[1], 0, 127) || !within(entry[2], 0, 1) || !within(entry[3], 0, 255))
            return false;
    return true;
}

// An inclusive upper limit. The row fields may also be 0, except messageRow, which starts at 1.
constexpr int rows = 25;
// Serves as the highest column, as the longest hand drawing line, and as the exact value that
// screenWidth must have.
constexpr int columns = 80;
// The largest std::int16_t. For a field of that type this limit can never be exceeded, so a rule
// from 0 to maxInt16 amounts to refusing negative values.
constexpr int maxInt16 = 32767;
// The longest letter order accepted. The two ends of the word range may go one past it, to 97.
constexpr int letterCapacity = 96;

// Pairs a field's name with its test. A table entry is made from a literal and a lambda, and needs
// no work at run time.
struct Rule {
    // Handed back to the caller as it is, so it must view text that lasts as long as the program,
    // as a string literal does.
    std::string_view field;
    // True means the value is allowed. Being a plain function pointer, it accepts only lambdas
    // that capture nothing; whatever a rule needs must come from the record or from constants.
    bool (*holds)(const SessionRecord&);
};

// The record's fields in their order of declaration.
constexpr Rule rules[] = {
    { "clockRoutineCode", [](const SessionRecord& r) { return std::all_of(r.clockRoutineCode.begin(), r.clockRoutineCode.end(), [](std::uint8_t b) { return b == 0; }); } },
    { "keyRow", [](const SessionRecord& r) { return allWithin(r.keyRow, 0, 5); } },
    { "keyColumn", [](const SessionRecord& r) { return allWithin(r.keyColumn, 0, columns); } },
    { "keyFinger", [](const SessionRecord& r) { return allWithin(r.keyFinger, 0, 10); } },
    { "charTable", characterTable },
    { "typedCharMap", [](const SessionRecord& r) { return allWithin(r.typedCharMap, 0, 127); } },
    { "leftHandLines", [](const SessionRecord& r) { return std::all_of(std::begin(r.leftHandLines), std::end(r.leftHandLines), [](const QStr& s) { return text(s, columns, Chars::shown); }); } },
    { "rightHandLines", [](const SessionRecord& r) { return std::all_of(std::begin(r.rightHandLines), std::end(r.rightHandLines), [](const QStr& s) { return text(s, columns, Chars::shown); }); } },
    { "fingerExtension", [](const SessionRecord& r) { return allWithin(r.fingerExtension, 0, 10); } },
    { "fingerTipPosition", [](const SessionRecord& r) { return allWithin(r.fingerTipPosition, 0, columns); } },
    { "letterOrder", [](const SessionRecord& r) { return std::all_of(std::begin(r.letterOrder), std::end(r.letterOrder), [](const QStr& s) { return text(s, letterCapacity, Chars::typeable); }); } },
    { "rowFirstScanCode", [](const SessionRecord& r) { return allWithin(r.rowFirstScanCode, 0, 83); } },
    { "rowLastScanCode", [](const SessionRecord& r) { return allWithin(r.rowLastScanCode, 0, 83); } },
    { "pace", [](const SessionRecord& r) { return std::all_of(std::begin(r.pace), std::end(r.pace), [](const auto& mode) { return allWithin(mode, 0, maxInt16); }); } },
    { "phaseStats", [](const SessionRecord& r) { return realsFinite(realsOf(r.phaseStats)); } },
    { "charErrors", [](const SessionRecord& r) { return realsFinite(realsOf(r.charErrors)); } },
    { "charCount", [](const SessionRecord& r) { return realsFinite(realsOf(r.charCount)); } },
    { "charTime", [](const SessionRecord& r) { return realsFinite(realsOf(r.charTime)); } },
    { "clockNow", [](const SessionRecord& r) { return clockValue(r.clockNow); } },
    { "clockStart", [](const SessionRecord& r) { return clockValue(r.clockStart); } },
    { "clockEnd", [](const SessionRecord& r) { return clockValue(r.clockEnd); } },
    { "elapsed", [](const SessionRecord& r) { return std::isfinite(r.elapsed); } },
    // A field left idle this long is given up: never at once, never after
    // more than a day.
    { "idleLimit", [](const SessionRecord& r) { return realWithin(r.idleLimit, 1, 1440); } },
    { "clockRoutineAddress", [](const SessionRecord& r) { return within(r.clockRoutineAddress, 0, 1); } },
    { "clockStartBytes", [](const SessionRecord& r) { return text(r.clockStartBytes, 4, Chars::any); } },
    { "clockEndBytes", [](const SessionRecord& r) { return text(r.clockEndBytes, 4, Chars::any); } },
    { "keyboardTopRow", [](const SessionRecord& r) { return within(r.keyboardTopRow, 0, rows); } },
    { "spaceBarChar", [](const SessionRecord& r) { return within(r.spaceBarChar, 0, 255); } },
    { "handsTopRow", [](const SessionRecord& r) { return within(r.handsTopRow, 0, rows); } },
    { "leftHandColumn", [](const SessionRecord& r) { return within(r.leftHandColumn, 0, columns); } },
    { "rightHandColumn", [](const SessionRecord& r) { return within(r.rightHandColumn, 0, columns); } },
    { "fingerBaseRow", [](const SessionRecord& r) { return within(r.fingerBaseRow, 0, rows); } },
    { "highlightForeground", [](const SessionRecord& r) { return within(r.highlightForeground, 0, 15); } },
    { "highlightBackground", [](const SessionRecord& r) { return within(r.highlightBackground, 0, 7); } },
    { "fingerSegment", [](const SessionRecord& r) { return text(r.fingerSegment, 3, Chars::shown); } },
    { "boxTopLeft", [](const SessionRecord& r) { return text(r.boxTopLeft, 1, Chars::shown); } },
    { "boxTopRight", [](const SessionRecord& r) { return text(r.boxTopRight, 1, Chars::shown); } },
    { "fullOrder", [](const SessionRecord& r) { return text(r.fullOrder, letterCapacity, Chars::typeable); } },
    { "dataDrive", [](const SessionRecord& r) { return drivePrefix(r.dataDrive); } },
    { "boxHorizontal", [](const SessionRecord& r) { return text(r.boxHorizontal, 1, Chars::shown); } },
    { "boxVertical", [](const SessionRecord& r) { return text(r.boxVertical, 1, Chars::shown); } },
    { "layoutUnshifted", [](const SessionRecord& r) { return layoutString(r.layoutUnshifted); } },
    { "layoutShifted", [](const SessionRecord& r) { return layoutString(r.layoutShifted); } },
    { "layoutKeyCaps", [](const SessionRecord& r) { return layoutString(r.layoutKeyCaps); } },
    { "boxBottomLeft", [](const SessionRecord& r) { return text(r.boxBottomLeft, 1, Chars::shown); } },
    { "boxBottomRight", [](const SessionRecord& r) { return text(r.boxBottomRight, 1, Chars::shown); } },
    { "doubleHorizontal", [](const SessionRecord& r) { return r.doubleHorizontal.view() == chr(205); } },
    { "doubleVertical", [](const SessionRecord& r) { return r.doubleVertical.view() == chr(186); } },
    { "doubleTopLeft", [](const SessionRecord& r) { return r.doubleTopLeft.view() == chr(201); } },
    { "doubleTopRight", [](const SessionRecord& r) { return r.doubleTopRight.view() == chr(187); } },
    { "doubleBottomLeft", [](const SessionRecord& r) { return r.doubleBottomLeft.view() == chr(200); } },
    { "doubleBottomRight", [](const SessionRecord& r) { return r.doubleBottomRight.view() == chr(188); } },
    { "state", [](const SessionRecord& r) { return within(r.state, stages::first, stages::last); } },
    { "keyCode", [](const SessionRecord& r) { return within(r.keyCode, 0, 53) || r.keyCode == 99; } },
    { "abortFlag", [](const SessionRecord& r) { return within(r.abortFlag, 0, 1); } },
    { "drillPhase", [](const SessionRecord& r) { return within(r.drillPhase, 0, 3); } },
    { "setSuffix", [](const SessionRecord& r) { return oneOf(r.setSuffix, { "", " \r" }); } },
    { "setSuffixLength", [](const SessionRecord& r) { return within(r.setSuffixLength, 0, 2); } },
    { "lineRow", [](const SessionRecord& r) { return within(r.lineRow, 0, rows); } },
    { "typeColumn", [](const SessionRecord& r) { return within(r.typeColumn, 0, 255); } },
    { "hintBase", [](const SessionRecord& r) { return within(r.hintBase, 0, maxInt16); } },
    { "fingerHintPolls", [](const SessionRecord& r) { return within(r.fingerHintPolls, 0, maxInt16); } },
    { "keyHintPolls", [](const SessionRecord& r) { return within(r.keyHintPolls, 0, maxInt16); } },
    { "listUpdateLimit", [](const SessionRecord& r) { return within(r.listUpdateLimit, 0, 3); } },
    { "lineSpeed", [](const SessionRecord& r) { return within(r.lineSpeed, 0, maxInt16); } },
    { "paceMode", [](const SessionRecord& r) { return within(r.paceMode, 0, 2); } },
    { "keyboardLeftColumn", [](const SessionRecord& r) { return within(r.keyboardLeftColumn, 0, columns); } },
    { "sittingTypingMinutes", [](const SessionRecord& r) { return realWithin(r.sittingTypingMinutes, 0, 1e9); } },
    { "groupLength", [](const SessionRecord& r) { return within(r.groupLength, 0, 255); } },
    { "wordRangeHigh", [](const SessionRecord& r) { return within(r.wordRangeHigh, 0, letterCapacity + 1); } },
    { "wordRangeLow", [](const SessionRecord& r) { return within(r.wordRangeLow, 0, letterCapacity + 1); } },
    { "cyclesCompleted", [](const SessionRecord& r) { return within(r.cyclesCompleted, 0, maxInt16); } },
    { "bestAccuracy", [](const SessionRecord& r) { return within(r.bestAccuracy, 0, 100); } },
    { "bestSpeed", [](const SessionRecord& r) { return within(r.bestSpeed, 0, maxInt16); } },
    { "averageAccuracy", [](const SessionRecord& r) { return within(r.averageAccuracy, 0, 100); } },
    { "averageSpeed", [](const SessionRecord& r) { return within(r.averageSpeed, 0, maxInt16); } },
    { "specialKeys", [](const SessionRecord& r) { return r.specialKeys.view() == buildSpecialKeys(); } },
    { "enterTabKeys", [](const SessionRecord& r) { return r.enterTabKeys == "\r\t"; } },
    { "screenWidth", [](const SessionRecord& r) { return r.screenWidth == columns; } },
    { "screenWidthSelector", [](const SessionRecord& r) { return r.screenWidthSelector == 0; } },
    { "builtKeyboardLetter", [](const SessionRecord& r) { return r.builtKeyboardLetter.empty() || layoutOfLetter(r.builtKeyboardLetter.view()); } },
    { "keyboardLetter", [](const SessionRecord& r) { return layoutOfLetter(r.keyboardLetter.view()) != nullptr; } },
    { "driverFound", [](const SessionRecord& r) { return within(r.driverFound, -1, 0); } },
    { "driverSegment", [](const SessionRecord& r) { return realWithin(r.driverSegment, 0, 65535); } },
    { "rosterCapacity", [](const SessionRecord& r) { return within(r.rosterCapacity, 0, 10); } },
    { "userName", [](const SessionRecord& r) { return text(r.userName, QStr::capacity, Chars::shown); } },
    { "sessionCount", [](const SessionRecord& r) { return within(r.sessionCount, 0, maxInt16); } },
    { "totalSessionMinutes", [](const SessionRecord& r) { return realWithin(r.totalSessionMinutes, 0, 1e30); } },
    { "totalTypingMinutes", [](const SessionRecord& r) { return realWithin(r.totalTypingMinutes, 0, 1e30); } },
    { "userFile", [](const SessionRecord& r) { return text(r.userFile, QStr::capacity, Chars::fileName); } },
    { "madeClock", [](const SessionRecord& r) { return clockText(r.madeClock); } },
    { "currentFinger", [](const SessionRecord& r) { return within(r.currentFinger, 0, 10); } },
    // Every pause lasts countN x speedFactor delay units.
    { "speedFactor", [](const SessionRecord& r) { return within(r.speedFactor, 1, 468); } },
    { "keyText", [](const SessionRecord& r) { return text(r.keyText, 2, Chars::any); } },
    { "keyIndex", [](const SessionRecord& r) { return within(r.keyIndex, -31, 96); } },
    { "drillSet", [](const SessionRecord& r) { return text(r.drillSet, QStr::capacity, Chars::drillSet); } },
    { "distinctCount", [](const SessionRecord& r) { return within(r.distinctCount, 0, 255); } },
    { "lineLength", [](const SessionRecord& r) { return within(r.lineLength, 0, 255); } },
    { "lineErrors", [](const SessionRecord& r) { return within(r.lineErrors, 0, maxInt16); } },
    // The drill set's length less its suffix: -2 for an empty set.
    { "drillLetterCount", [](const SessionRecord& r) { return within(r.drillLetterCount, -2, 255); } },
    { "lineChars", [](const SessionRecord& r) { return within(r.lineChars, 0, 255); } },
    { "fastestLetters", [](const SessionRecord& r) { return text(r.fastestLetters, rankedListCapacity, Chars::printable); } },
    { "slowestLetters", [](const SessionRecord& r) { return text(r.slowestLetters, rankedListCapacity, Chars::printable); } },
    { "nextProgram", [](const SessionRecord& r) { return oneOf(r.nextProgram, { "", "desk", "drill" }); } },
    { "chainVector", [](const SessionRecord& r) { return within(r.chainVector, 2, 3); } },
    { "messageRow", [](const SessionRecord& r) { return within(r.messageRow, 1, rows); } },
    { "bottomRow", [](const SessionRecord& r) { return within(r.bottomRow, 0, rows); } },
    { "screenId", [](const SessionRecord& r) { return within(r.screenId, 0, 10); } },
    { "currentUser", [](const SessionRecord& r) { return within(r.currentUser, 0, 10); } },
    { "userLevel", [](const SessionRecord& r) { return within(r.userLevel, 0, 3); } },
    { "showNotice", [](const SessionRecord& r) { return within(r.showNotice, 0, 1); } },
    { "helpIndex", [](const SessionRecord& r) { return allWithin(r.helpIndex, 0, maxInt16); } },
    { "pagePosition", [](const SessionRecord& r) { return std::all_of(std::begin(r.pagePosition), std::end(r.pagePosition), [](float p) { return realWithin(p, 0, 16777216.0); }); } },
    { "paragraphPage", [](const SessionRecord& r) { return allWithin(r.paragraphPage, 0, 35); } },
    { "helpFileOpen", [](const SessionRecord& r) { return within(r.helpFileOpen, -1, 0); } },
    { "instructionFileOpen", [](const SessionRecord& r) { return within(r.instructionFileOpen, -1, 0); } },
    { "helpCount", [](const SessionRecord& r) { return within(r.helpCount, 0, 15); } },
    { "pageCount", [](const SessionRecord& r) { return within(r.pageCount, 0, 35); } },
    { "paragraphCount", [](const SessionRecord& r) { return within(r.paragraphCount, 0, 25); } },
    { "lessonBestLineSpeed", [](const SessionRecord& r) { return within(r.lessonBestLineSpeed, 0, maxInt16); } },
    { "lessonBestSpeedWords", [](const SessionRecord& r) { return within(r.lessonBestSpeedWords, 0, maxInt16); } },
    { "lessonAverageSpeedWords", [](const SessionRecord& r) { return within(r.lessonAverageSpeedWords, 0, maxInt16); } },
    { "lessonBestAccuracyLetters", [](const SessionRecord& r) { return within(r.lessonBestAccuracyLetters, 0, 100); } },
    { "lessonAverageAccuracyLetters", [](const SessionRecord& r) { return within(r.lessonAverageAccuracyLetters, 0, 100); } },
    { "lessonBestSpeedLetters", [](const SessionRecord& r) { return within(r.lessonBestSpeedLetters, 0, maxInt16); } },
    { "lessonAverageSpeedLetters", [](const SessionRecord& r) { return within(r.lessonAverageSpeedLetters, 0, maxInt16); } },
    { "lessonBestAccuracyWords", [](const SessionRecord& r) { return within(r.lessonBestAccuracyWords, 0, 100); } },
    { "lessonAverageAccuracyWords", [](const SessionRecord& r) { return within(r.lessonAverageAccuracyWords, 0, 100); } },
    { "promotedLevel", [](const SessionRecord& r) { return within(r.promotedLevel, 0, 3); } },
    { "documentFileOpen", [](const SessionRecord& r) { return within(r.documentFileOpen, -1, 0); } },
    { "rosterDrive", [](const SessionRecord& r) { return drivePrefix(r.rosterDrive); } },
};

} // namespace

// Returns the name of the first field that breaks its rule, or nothing when all the rules hold.
// Later faults stay unreported: with abortFlag at 2 and paceMode at 5 the answer is "abortFlag",
// which stands earlier in the table. The view points to a literal, so it remains valid after the
// record is gone.
std::optional<std::string_view> fieldOutOfBounds(const SessionRecord& r)
{
    // The table is the only source of tests. A field added to the record is not looked at until it
    // has an entry here, and a changed range must be changed in its entry too.
    for (const Rule& rule : rules)
        if (!rule.holds(r))
            return rule.field;
    // Says that every rule held; fields without a rule have no part in this answer.
    return std::nullopt;
}
