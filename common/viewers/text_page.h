// What the help and instruction viewers share: reading a screen page of
// text lines from a file of 128-byte records, printing it, marking the key
// names of its key line, opening the file and reading its index head, and
// redrawing the screen the learner came from.
#pragma once

#include "common/platform/program_context.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The screen id of the instruction viewer; the viewers redraw nothing for it.
// Delay units the viewers and the document printer pause after a failure,
// so the message can be read.
constexpr int pauseAfterFailure = 3000;
constexpr std::int16_t instructionScreenId = 10;
constexpr int pageRecordLength = 128;

// Reads record `record` (from 1) of a file of 128-byte records; an empty
// text past the end of the file.
using RecordReader = std::function<FileResult<std::string>(std::int64_t record)>;

// The records of open file `number`, cut at the file's length so that
// neither the padding of the last record nor records past the end are read.
RecordReader fileRecords(Files& files, int number);

// Prints on rows 1..25 the 25 lines (ended by CR LF, cut to 79 characters)
// that start at byte `position` of the file, counting from 1. Returns the
// last line printed, or the error number of a failed read (a position
// below 1 is error 5).
FileResult<std::string> showTextPage(ProgramContext& c, const RecordReader& records, double position);
FileResult<std::string> showTextPage(ProgramContext& c, int fileNumber, double position);

// Marks in reverse colour, on row 25, the key names of `lastLine`: the
// first word that starts with "F" and each word after a run of two or more
// blanks.
void markKeyNames(ProgramContext& c, std::string_view lastLine);

// One number of an index head read by sequential input, as a 16-bit
// integer; a value outside `low`..`high` is an unreadable index.
FileResult<std::int16_t> inputIndexInteger(Files& files, int number, int low, int high);

// Opens file `number` (`name`) for random access in 128-byte records, first
// reading its index head by sequential input through `readIndex`, unless it
// is open already. `openFlag` is the record's flag for the file: -1 once it
// is open. The flag alone is not enough: a hand-off ends the process and
// closes its files while the record still says open.
// `checkOpened` then judges the file open for random access (a failure
// closes it again).
FileStatus openIndexedFile(Files& files, int number, const std::string& name, std::int16_t& openFlag,
                           const std::function<FileStatus()>& readIndex, const std::function<FileStatus()>& checkOpened = {});

// Checks the page positions an index head gave for open file `number`: in
// ascending order, each at the start of a line within the file, and the
// last page's 25 lines all there (the last may end at the end of the
// file). Anything else is an index that does not fit its file (error 5).
FileStatus checkPagePositions(Files& files, int number, const std::vector<double>& positions);

// Clears the screen and redraws the screen with id `screenId` through
// c.redrawScreen (desk sets it); drill redraws its lesson screen itself.
void redrawPreviousScreen(ProgramContext& c);
