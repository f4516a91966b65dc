// The classic error number of a file result, 0 when it succeeded: what the
// programs compare and the screens show.
#pragma once

#include "common/text/file_error.h"

template <class T>
int errorNumber(const FileResult<T>& result)
{
    return result ? 0 : result.error().number;
}
