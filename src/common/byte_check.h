#pragma once
// A cheap check of some bytes (64-bit FNV-1a): any change of the bytes changes it almost surely.
// It tells apart bytes that differ by chance, not bytes chosen to meet a check.

#include <cstdint>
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

} // namespace vantrel
