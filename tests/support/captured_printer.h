// A printer that keeps every byte sent, for tests; it can be told to fail.
#pragma once

#include "common/os/printer.h"

#include <string>
#include <string_view>

// Keeps every byte sent, for tests; can be told to fail.
class CapturedPrinter final : public Printer {
public:
    FileStatus open() override;
    FileStatus write(std::string_view bytes) override;
    FileStatus close() override;

    std::string bytes;   // everything written so far
    int failWith = 0;    // a nonzero error number makes open and write fail
    bool isOpen = false;
};
