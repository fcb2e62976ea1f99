#pragma once
// A cheap check of some bytes (64-bit FNV-1a): any change of the bytes changes it almost surely.
// It tells apart bytes that differ by chance, not bytes chosen to meet a check.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vantrel {

inline constexpr std::uint64_t no_bytes_check = 14695981039346656037ull;

// The check of the bytes, or of the bytes that follow those whose check is given.
inline std::uint64_t check_of(std::string_view bytes, std::uint64_t before = no_bytes_check)
{
    std::uint64_t check = before;
    for (const char byte : bytes)
        check = (check ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    return check;
}

// A check of many bytes of the same strength, many times faster: four lanes of eight bytes at a
// time, folded into the check of the bytes before. A file's bytes are checked piece by piece, so
// the same pieces give the same check.
inline std::uint64_t check_of_many(std::string_view bytes, std::uint64_t before = no_bytes_check)
{
    constexpr std::uint64_t odd = 0x9e3779b97f4a7c15ull;
    std::uint64_t lanes[4] = {before, before ^ 1, before ^ 2, before ^ 3};
    std::size_t at = 0;
    for (; at + 32 <= bytes.size(); at += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at + 8 * lane, 8);
            const std::uint64_t mixed = (lanes[lane] ^ word) * odd;
            lanes[lane] = mixed ^ (mixed >> 29);
        }
    }
    std::uint64_t check = check_of(bytes.substr(at), before);
    for (const std::uint64_t lane : lanes)
        check = (check ^ lane) * 1099511628211ull;
    return check;
}

} // namespace vantrel
