// A byte store addressed by segment and offset, standing in for the PC's
// memory in the keyboard-driver search. It reads 0 everywhere unless a test
// places bytes in it.
#pragma once

#include <cstdint>
#include <map>

class Memory {
public:
    std::uint8_t peek(std::uint32_t segment, std::uint32_t offset) const
    {
        auto it = bytes_.find(segment * 16 + offset);
        return it == bytes_.end() ? 0 : it->second;
    }
    void poke(std::uint32_t segment, std::uint32_t offset, std::uint8_t value)
    {
        bytes_[segment * 16 + offset] = value;
    }

private:
    std::map<std::uint32_t, std::uint8_t> bytes_;
};
