// The checksum of the blobs the programs write for one another (the
// hand-off blob, the lesson journal): 32-bit FNV-1a over their bytes.
#pragma once

#include <cstdint>
#include <string_view>

inline std::uint32_t fnv1a(std::string_view bytes)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}
