#pragma once
// Names of parameterised test cases from their readable labels.

#include <cctype>
#include <string>
#include <string_view>

namespace vantrel::testing {

// The label with every character that is neither a letter nor a digit made '_'.
inline std::string case_name(std::string_view label)
{
    std::string name(label);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

// For INSTANTIATE_TEST_SUITE_P over cases that carry a label.
struct NameFromLabel {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return case_name(info.param.label);
    }
};

} // namespace vantrel::testing
