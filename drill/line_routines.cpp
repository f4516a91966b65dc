// drill's line routines: the builders run on the program's own tables, the
// generator seeded for the lesson, and the lesson's line widths.
#include "drill/drill.h"

#include "common/record/key_codes.h"
#include "common/dialogues/prompts.h"
#include "drill/line_builder.h"

namespace drill {

void Drill::computeLineWidths()
{
    SessionRecord& r = c.r;
    // The lesson's best line speed stands in while phase 1 has none.
    float best = r.phaseStats[0][0] != 0.0f ? r.phaseStats[0][0] : static_cast<float>(r.lessonBestLineSpeed);
    lines::LineWidths widths = lines::computeLineWidths(lineWidth, r.groupLength, best);
    fullWidth = widths.fullWidth;
    groupedWidth = widths.groupedWidth;
    letterLineWidth = widths.letterLineWidth;
    r.lineLength = widths.lineLength;
}

void Drill::clearLineTables() { lines::clearLineTables(c.r, t); }

void Drill::buildDrillSet() { lines::buildDrillSet(c.r, c.p.random, model_.firstCount(), model_.targetSize()); }

void Drill::prepareDrillSet() { lines::prepareDrillSet(c.r, t, c.p.random, model_.firstCount(), model_.targetSize()); }

void Drill::buildLetterLine() { lines::buildLetterLine(c.r, t, c.p.random, letterLineWidth); }

void Drill::buildWordLine()
{
    SessionRecord& r = c.r;
    if (lines::buildWordLine(r, t, c.p.random, wordList, model_.seriesLines(), model_.wordMode()))
        return;
    // No word of the list can fill a line for this drill set: the file does
    // not suit the teaching order. The lesson ends and its lines so far are
    // recorded, as after a confirmed quit.
    wordListProblem15(c, wordFileName);
    waitForKey();
    r.abortFlag = 1;
    r.keyCode = keyCodes::f7;
    if (r.state == stages::lesson)
        r.state = stages::lessonLeft;
}

} // namespace drill
