// The printer device "LPT1:": receives raw bytes.
#pragma once

#include "common/platform/file_error.h"

#include <string>
#include <string_view>

class Printer {
public:
    virtual ~Printer() = default;
    virtual FileStatus open() = 0;
    virtual FileStatus write(std::string_view bytes) = 0;
    virtual FileStatus close() = 0;
};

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
