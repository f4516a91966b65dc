// The report of an unexpected file error on the message row, with the
// error number and the number of the statement that failed.
#pragma once

#include "common/platform/program_context.h"
#include "common/text/file_error.h"

// Each failing call site passes its own fixed identifying number, so a
// report says where the error happened.
void diskErrorReport(ProgramContext& c, int errorNumber, int statementId);
// The report of a file error shows its classic number only.
void diskErrorReport(ProgramContext& c, const FileError& error, int statementId);
