// The printer of the tests: keeps the bytes, fails when told to.
#include "tests/support/captured_printer.h"

FileStatus CapturedPrinter::open()
{
    if (failWith != 0)
        return std::unexpected(failWith);
    isOpen = true;
    return {};
}

FileStatus CapturedPrinter::write(std::string_view text)
{
    if (failWith != 0)
        return std::unexpected(failWith);
    bytes += text;
    return {};
}

FileStatus CapturedPrinter::close()
{
    isOpen = false;
    return {};
}
