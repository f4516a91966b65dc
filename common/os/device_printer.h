// The printer users get: a file or device named by QUILLDECK_PRINTER that
// receives the raw bytes, appended; or else the system's lp spooler, fed
// the text turned from code page 437 into UTF-8. Nothing here blocks for
// ever: a device (a FIFO nobody reads, a stopped line) is given a bounded
// time to take data and is then not ready (error 24, device timeout).
#pragma once

#include "common/os/printer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

// How long the printer waits for the device, and what else ends a wait: a
// descriptor that turns readable (by default the termination-signal pipe,
// so that a signal is obeyed at once; it is left unread for the program).
struct PrinterWait {
    std::int64_t acceptMicros = 5000000;
    std::optional<int> wakeFd;
};

class DevicePrinter final : public Printer {
public:
    // Raw bytes appended to the file or device at `path`.
    static DevicePrinter toDevice(std::string path, PrinterWait wait = {});
    // Text piped to the program `lp` found on `searchPath` (colon-separated
    // directories, as in PATH); when there is none, open fails with 57.
    static DevicePrinter toSpooler(std::string searchPath, PrinterWait wait = {});

    DevicePrinter(DevicePrinter&& other) noexcept;
    DevicePrinter& operator=(DevicePrinter&&) = delete;
    ~DevicePrinter() override;

    FileStatus open() override;
    FileStatus write(std::string_view bytes) override;
    FileStatus close() override;
    bool spooled() const override { return spooler_; }

private:
    DevicePrinter(bool spooler, std::string where, PrinterWait wait);
    FileStatus openSpooler();
    FileStatus openDevice();
    FileStatus writeBounded(std::string_view bytes);
    FileError failure(int err) const;
    // Sleeps until `fd` can take data (or, with fd < 0, for a short step),
    // the deadline passes or the wake descriptor turns readable; false
    // when the wait ended for another reason than `fd` being ready.
    bool waitWritable(int fd, std::int64_t deadline);
    void endSpooler(FileStatus& status);

    bool spooler_;
    std::string where_; // the device path, or the search path for lp
    PrinterWait wait_;
    bool stalled_ = false; // a write timed out: what is queued is dropped at close
    int fd_ = -1;       // the device, or the pipe to lp
    pid_t child_ = -1;  // the lp process
};

// QUILLDECK_PRINTER when set, else the spooler on PATH.
std::unique_ptr<Printer> printerFromEnvironment();
