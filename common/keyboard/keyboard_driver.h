// The search for a resident keyboard driver that switches the physical
// keyboard between QWERTY and Dvorak; run by coach and desk.
#pragma once

#include "common/platform/program_context.h"

#include <array>
#include <cstdint>

// The 17 bytes that identify the companion driver at offset 0x112 of its
// segment.
extern const std::array<std::uint8_t, 17> keyboardDriverSignature;
constexpr std::uint32_t driverSignatureOffset = 0x112;
constexpr std::uint32_t driverAddressOffset = 0x114;
constexpr std::uint32_t driverModeOffset = 0x103;

void detectKeyboardDriver(ProgramContext& c);
// The driver's mode byte (2 = QWERTY); only meaningful when driverAddress != 0.
int keyboardDriverMode(ProgramContext& c);
