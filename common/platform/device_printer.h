// The printer users get: a file or device named by QUILLDECK_PRINTER that
// receives the raw bytes, appended; or else the system's lp spooler, fed
// the text turned from code page 437 into UTF-8.
#pragma once

#include "common/platform/printer.h"

#include <memory>
#include <string>
#include <sys/types.h>

class DevicePrinter final : public Printer {
public:
    // Raw bytes appended to the file or device at `path`.
    static DevicePrinter toDevice(std::string path);
    // Text piped to the program `lp` found on `searchPath` (colon-separated
    // directories, as in PATH); when there is none, open fails with 57.
    static DevicePrinter toSpooler(std::string searchPath);

    DevicePrinter(DevicePrinter&& other) noexcept;
    DevicePrinter& operator=(DevicePrinter&&) = delete;
    ~DevicePrinter() override;

    FileStatus open() override;
    FileStatus write(std::string_view bytes) override;
    FileStatus close() override;

private:
    DevicePrinter(bool spooler, std::string where);
    FileStatus openSpooler();

    bool spooler_;
    std::string where_; // the device path, or the search path for lp
    int fd_ = -1;       // the device, or the pipe to lp
    pid_t child_ = -1;  // the lp process
};

// QUILLDECK_PRINTER when set, else the spooler on PATH.
std::unique_ptr<Printer> printerFromEnvironment();
