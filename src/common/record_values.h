#pragma once
// The values a record layout moves: what a write takes and what a read fills.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vantrel {

// One value written through a layout. A float is a 4-byte real and is formatted from its exact
// single-precision value; a double is an 8-byte real.
struct OutValue {
    std::variant<std::int32_t, float, double, bool, std::string_view> value;

    OutValue(std::int32_t v) : value(v) {}
    OutValue(float v) : value(v) {}
    OutValue(double v) : value(v) {}
    OutValue(bool v) : value(v) {}
    OutValue(std::string_view v) : value(v) {}
    OutValue(const char* v) : value(std::string_view(v)) {}
    OutValue(const std::string& v) : value(std::string_view(v)) {}
};

// One variable filled by a read. A text variable is fixed-length: its length is the string's
// current size(), and a read blank-pads it to that size.
struct InRef {
    std::variant<std::int32_t*, float*, double*, bool*, std::string*> target;

    InRef(std::int32_t& v) : target(&v) {}
    InRef(float& v) : target(&v) {}
    InRef(double& v) : target(&v) {}
    InRef(bool& v) : target(&v) {}
    InRef(std::string& v) : target(&v) {}
};

} // namespace vantrel
