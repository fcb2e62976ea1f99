#pragma once
// A cheap check of some bytes (64-bit FNV-1a): any change of the bytes changes it almost surely.
// It tells apart bytes that differ by chance, not bytes chosen to meet a check.

#include <cstdint>
#include <string_view>

namespace vantrel {

inline std::uint64_t check_of(std::string_view bytes)
{
    std::uint64_t check = 14695981039346656037ull;
    for (const char byte : bytes)
        check = (check ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    return check;
}

} // namespace vantrel
