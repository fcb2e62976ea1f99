#pragma once
// A layout such as "(10I8)" or "(T2,'Fwhm(ns):',(T27,8F10.5))" parsed into a flat list of items,
// groups marked by their opening and closing items.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::layout {

enum class Op : std::uint8_t {
    integer,     // Iw, Iw.m, I0, I
    fixed,       // Fw.d
    scientific,  // ESw.d, ESw.dEe
    general,     // Gw.d, Gw.dEe
    logical,     // Lw, L
    text,        // A, Aw
    hex,         // Zw, Zw.m
    chars_left,  // Q
    literal,     // 'text'
    column,      // Tn
    right,       // TRn
    slash,       // /
    group_open,
    group_close,
};

inline constexpr int absent = -1;

struct Item {
    Op op = Op::slash;
    int repeat = 1;
    int w = absent;   // width, or the column / distance of T and TR
    int d = absent;   // digits after the point (F, ES, G) or minimum digits (I, Z)
    int e = absent;   // exponent digits (ES, G)
    int partner = 0;  // index of the matching group item; for a literal, its offset in the texts
    int length = 0;   // length of a literal
};

inline bool is_data(Op op) { return op <= Op::chars_left; }

struct ParsedLayout {
    std::vector<Item> items;
    std::string literals;   // the texts of the literal items, quotes undoubled
    int reversion = 0;      // where interpretation resumes when values remain at the end
};

// Parses the text of a layout; false when it cannot be interpreted.
bool parse_layout(std::string_view text, ParsedLayout& out);

// The parsed form of a layout text, parsed once per thread and kept in a small cache;
// nullptr when the layout cannot be interpreted.
const ParsedLayout* cached_layout(std::string_view text);

} // namespace vantrel::layout
