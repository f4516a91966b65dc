// The search for the drive that holds the data files: the drive found last,
// the drive the roster was found on, then B:, C:, A: and D:.
#pragma once

#include "common/platform/program_context.h"

#include <string_view>

// Opens `fileName` for reading as file 1 on the first drive that has it and
// keeps that drive's prefix in dataDrive. When no drive has it, abortFlag
// is set, file 1 is closed and the answer is false.
// `refusedWith`, when given, receives the error of a drive that could not be
// searched (a directory without read permission, a device error), 0 when
// every drive could: a file that may be there is then not taken for one
// that is missing.
bool findDataDrive(ProgramContext& c, std::string_view fileName, int* refusedWith = nullptr);
