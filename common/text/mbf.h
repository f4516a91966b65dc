// Microsoft Binary Format single precision reals and 16-bit little-endian
// integers, as stored in the personal record files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

std::array<std::uint8_t, 4> floatToMbf(float value);
float mbfToFloat(const std::array<std::uint8_t, 4>& bytes);

// Four bytes at `offset` (0-based) of a record.
float mbfAt(std::string_view record, std::size_t offset);
void putMbf(std::string& record, std::size_t offset, float value);
std::int16_t int16At(std::string_view record, std::size_t offset);
void putInt16(std::string& record, std::size_t offset, std::int16_t value);
