// An end of the tutor asked for in the middle of a stage: Alt+F9 in the quit
// dialogue at the title screen or on the way back to the menu, or desk's
// roster question answered with a quit. The stage is abandoned
// (abortFlag = 1) and the program's dispatcher ends the tutor with it.
#pragma once

#include "common/platform/transfer.h"

#include <optional>

class EndRequest {
public:
    void ask(Transfer end) { end_ = std::move(end); }
    explicit operator bool() const { return end_.has_value(); }
    const Transfer& operator*() const { return *end_; }

private:
    std::optional<Transfer> end_;
};
