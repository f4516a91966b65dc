// Showing an unexpected file error with its number and statement number.
#include "common/dialogues/disk_error.h"

#include "common/routines/delay.h"
#include "common/dialogues/message_line.h"
#include "common/text/numeric.h"

#include <cstdio>

void diskErrorReport(ProgramContext& c, int errorNumber, int statementId)
{
    Console& con = c.con();
    c.messageShown = 1;
    con.locate(c.r.messageRow, 1);
    con.spaces(fnCenter(61, c.r.screenWidth ? c.r.screenWidth : 80));
    con.print("Disk I/O error on read or write. BASIC Error Message ");
    char number[16];
    std::snprintf(number, sizeof number, "%2d", errorNumber);
    con.print(number);
    con.print(" @");
    con.printNumber(statementId);
    // The report ends its line; the row below it is blanked.
    con.locate(c.r.messageRow + 1, 1);
    clearToLineEnd(c);
    pauseUnits(c, 1000);
}

void diskErrorReport(ProgramContext& c, const FileError& error, int statementId) { diskErrorReport(c, error.number, statementId); }
