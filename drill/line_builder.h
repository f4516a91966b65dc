// Building the lines the learner types: the drill set of phases 1 and 2,
// letter lines of four-letter groups, and word lines from the word list.
// The builders work on the session record, the line tables and a random
// generator only, so a seeded generator gives a known line.
#pragma once

#include "common/platform/random.h"
#include "common/record/session_record.h"
#include "drill/line_tables.h"
#include "drill/word_list.h"

#include <cstdint>
#include <string_view>

namespace drill::lines {

struct LineWidths {
    std::int16_t fullWidth;
    std::int16_t groupedWidth;
    std::int16_t letterLineWidth;
    std::int16_t lineLength;
};

// The line widths for a typing area `width` columns wide, groups of
// `groupLength` (four letters and a blank) and the best phase-1 speed.
LineWidths computeLineWidths(int width, int groupLength, float bestPhaseOneSpeed);

void clearLineTables(SessionRecord& r, LineTables& t);

// drillSet for drillPhase from the letter lists: the first `firstCount`
// letters of the phase's list, filled up to `targetSize` from the others.
void buildDrillSet(SessionRecord& r, Random& random, int firstCount, int targetSize);

// buildDrillSet, then the letter numbers of the set and the word range.
void prepareDrillSet(SessionRecord& r, LineTables& t, Random& random, int firstCount, int targetSize);

// A letter line of letterLineWidth - 1 characters from the drill set.
void buildLetterLine(SessionRecord& r, LineTables& t, Random& random, int letterLineWidth);

// Replaces the first letter of every forbidden group in the line by the
// next letter of the drill set, until none is left.
void removeForbiddenGroups(SessionRecord& r, LineTables& t);

// A word line of at most lineLength characters. False when the word range
// holds no word that fits, so no line can be built.
bool buildWordLine(SessionRecord& r, LineTables& t, Random& random, const WordList& list, int seriesLines,
    int wordMode);

// The line tables of a given text, as a word line numbers its letters.
void setLine(SessionRecord& r, LineTables& t, std::string_view text);

// Cuts the line to its first `typed` positions (a line a timed test ended
// in): its counts then cover those positions alone.
void keepTypedPart(SessionRecord& r, LineTables& t, int typed);

} // namespace drill::lines
