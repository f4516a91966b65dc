// The roster file's lines: the header and one line per learner in the
// comma-separated form, read strictly so that a damaged line is noticed,
// and the rules for what a stored name and a learner file name may be.
#pragma once

#include "common/text/name_charset.h"
#include "common/os/files.h"
#include "common/record/layout_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desk {

constexpr std::string_view rosterFileName = "qdcoadir.qdd";
constexpr std::string_view temporaryRosterName = "qdtempd.qdd";
constexpr int maxNameLength = 20;
// The characters a learner file name takes from the learner's name.
constexpr std::string_view nameAlphabet = nameCharset.substr(1); // the name characters but the blank

// A write that failed for want of room: the disk is full, or holds as many
// files as it can.
constexpr bool isDiskFull(int errorNumber) { return errorNumber == fileError::diskFull || errorNumber == fileError::tooManyFiles; }

struct RosterEntry {
    std::string rosterName;
    std::string rosterFile;
    std::int16_t rosterId = 0;
    std::string rosterDateMade;
    std::string rosterTimeMade;
    std::string rosterKeyboard;
    std::int16_t rosterLevel = 0;

    friend bool operator==(const RosterEntry&, const RosterEntry&) = default;
};

struct RosterHeader {
    std::int16_t userCount = 0;
    std::int16_t nextUserId = 0;
    std::string rosterDate;
    std::string rosterTime;
};

// Error numbers of a line that cannot be read: cut short (input past end)
// or holding a field of the wrong kind (type mismatch).
constexpr int lineCutShort = 62;
constexpr int lineMismatch = 13;

FileResult<RosterHeader> parseRosterHeader(std::string_view line);
FileResult<RosterEntry> parseRosterEntry(std::string_view line);

// The learner's name a damaged line shows: its first quoted item when that
// could be a name, else "".
std::string nameOfRosterLine(std::string_view line);

std::vector<FieldValue> headerFields(const RosterHeader& header);
std::vector<FieldValue> entryFields(const RosterEntry& entry);

// The keyboard name of a keyboard letter ("QWERTY", "Dvorak", "Colemak",
// "Colemak-DH", "Workman"); "" for a letter that names no layout, which no
// entry read from a roster holds.
constexpr std::string_view keyboardName(std::string_view letter)
{
    const LayoutDefinition* layout = layoutOfLetter(letter);
    return layout ? layout->name : std::string_view();
}

// The name the tutor stores when `typed` is typed into the name field key
// by key: the characters the field cannot take (every byte of a letter
// beyond ASCII) left out, the 20th replaced by any typed after it, blanks
// trimmed. The report finds learners by it.
std::string storedName(std::string_view typed);
// A name the roster can carry: 1..20 printable characters without a double
// quotation mark, and no blank at either end (it would not read back).
bool isStorableName(std::string_view name);
// A learner file name of our own form: "qd", six characters of the name
// alphabet, ".qdc" (prefix and extension in either case). Nothing else can
// name a file outside the data drive's directory.
bool isLearnerFileName(std::string_view name);

} // namespace desk
