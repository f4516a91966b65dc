// The `board` program: makes sure the keyboard tables in the session record
// match the learner's layout, draws the lesson picture and hands on as the
// chain vector says.
#include "board/board_program.h"

#include "common/keyboard/keyboard_layouts.h"
#include "common/keyboard/keyboard_picture.h"
#include "common/text/numeric.h"
#include "common/dialogues/quit_dialogue.h"

#include <string>

namespace board {

namespace {

constexpr std::string_view chainVectorError = "CHAIN VECTOR ERROR";

class Board {
public:
    Board(SessionRecord& r, Platform& p)
        : c(r, p)
    {
    }

    Transfer run()
    {
        // board arms no error trapping, so its top-of-loop step is empty.
        if (auto end = dispatcherQuitStep(c, ConfirmedQuit::endsTheTutor))
            return *end;
        if (stateOutOfRange(c.r))
            return Transfer::restart();
        return routeByChainVector();
    }

private:
    Transfer routeByChainVector()
    {
        SessionRecord& r = c.r;
        if (r.chainVector == 2)
            return Transfer::handOff(ProgramKind::Desk);
        if (r.builtKeyboardLetter != r.keyboardLetter)
            buildKeyboardTables(r);
        switch (fnMax(1, fnMin(r.chainVector, 4))) {
        case 3:
            drawLessonPicture(c);
            return Transfer::handOff(ProgramKind::Drill);
        default:
            return reportChainVectorError();
        }
    }

    // Any vector but 2 and 3: a line at the cursor, and no hand-off.
    Transfer reportChainVectorError()
    {
        std::string line = std::string(chainVectorError) + numberText(c.r.chainVector) + " " + c.r.nextProgram.str();
        c.con().printLine(line);
        return Transfer::endProgram(line, 1);
    }

    ProgramContext c;
};

} // namespace

Transfer run(SessionRecord& record, Platform& platform) { return Board(record, platform).run(); }

} // namespace board
