// The printer device "LPT1:": receives raw bytes.
#pragma once

#include "common/text/file_error.h"

#include <string>
#include <string_view>

class Printer {
public:
    virtual ~Printer() = default;
    virtual FileStatus open() = 0;
    virtual FileStatus write(std::string_view bytes) = 0;
    virtual FileStatus close() = 0;
    // The output goes to the system's spooler (no QUILLDECK_PRINTER): it
    // takes a job whole or not at all, and where there is none the setting
    // is the way to print.
    virtual bool spooled() const { return false; }
};
