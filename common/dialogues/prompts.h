// Small screen pieces shared by the programs: colours, the "Wait..."
// notice, the quit confirmation prompt, the updating notice and drill's
// word-list problem reports.
#pragma once

#include "common/platform/program_context.h"

#include <string>
#include <string_view>

void setNormalColour(ProgramContext& c);
void setReverseColour(ProgramContext& c);
void setBrightColour(ProgramContext& c);
void setBlinkingColour(ProgramContext& c);

// Where "Wait..." blinks: centred in a field of eight, on the row under the
// message row, or on row 18 of coach's title screen, which has none.
struct WaitPlace {
    static constexpr int width = 8;
    int row;
    int column;
};
inline constexpr int titleScreenWaitRow = 18;
WaitPlace waitPlace(const SessionRecord& r);
WaitPlace titleScreenWaitPlace(const SessionRecord& r);
void showWait(ProgramContext& c, WaitPlace at);
void showWaitKeepCursor(ProgramContext& c, WaitPlace at);

// Shows the quit question and reads the one-character answer, which it
// returns; the caller's field text is kept.
std::string confirmationPrompt(ProgramContext& c);
void clearConfirmationPrompt(ProgramContext& c);
void quitUpdatingNotice(ProgramContext& c);

// The text of the notice shown while the records are written, before its
// blinking "Wait"; the quit's notice leads it with one blank.
inline constexpr std::string_view updatingRecordsText = "Updating your records ... Please ";

// drill's reports of a word list that cannot be found (7), cannot be read
// (13, with the error number) or holds invalid contents (15).
void wordListProblem7(ProgramContext& c, std::string_view fileName);
void wordListProblem13(ProgramContext& c, int errorNumber);
void wordListProblem15(ProgramContext& c, std::string_view fileName);
