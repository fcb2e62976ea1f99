#pragma once
// Packing of 16-bit words and colour values as window messages and drawing calls use them, and
// the two NUL-terminated text helpers of the file dialogs.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// The high 16 bits of v (an unsigned shift: hiword(-1) is 65535).
constexpr std::int32_t hiword(std::int32_t v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) >> 16);
}

// The low 16 bits of v.
constexpr std::int32_t loword(std::int32_t v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) & 0xFFFFu);
}

// red + 256*green + 65536*blue; only the low byte of each argument counts.
constexpr std::int32_t rgb(std::int32_t red, std::int32_t green, std::int32_t blue)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(red) & 0xFFu) |
                                     ((static_cast<std::uint32_t>(green) & 0xFFu) << 8) |
                                     ((static_cast<std::uint32_t>(blue) & 0xFFu) << 16));
}

// (low mod 65536) + 65536*(high mod 65536), as a 32-bit word.
constexpr std::int32_t makelong(std::int32_t low, std::int32_t high)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                                     ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16));
}

// 1 for true, 0 for false.
constexpr int logical_to_int(bool value) { return value ? 1 : 0; }

// The destination becomes the source up to (and with) its first NUL; a source without a NUL is
// copied whole and a NUL appended. Returns the destination.
std::string& copy_cstring(std::string& destination, std::string_view source);

// Every '|' before the first NUL becomes a NUL, in place; what follows the first NUL is left alone.
void filter_to_nuls(std::string& text);

} // namespace vantrel
