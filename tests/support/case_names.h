#pragma once
// Readable names for the cases of a parameterised test, so that the test list and a failure
// name the case, not its index:
//   INSTANTIATE_TEST_SUITE_P(Files, EmptyFileTest, ::testing::Values(...), testing::NamedCases{});
//       each case's own name field: Files/EmptyFileTest.IsRefused/BlankLines
//   testing::LabelledCases{} does the same with a case's label field
//   INSTANTIATE_TEST_SUITE_P(Fields, RecordLayoutIntegerInput, ::testing::Values(...), testing::PrintedCases{});
//       its index and what its PrintTo writes: Fields/RecordLayoutIntegerInput.Reads/0_I5_42

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vantrel::testing {

// A test name holds letters, digits and underscores only: every other run of characters becomes
// one underscore, none at either end; a text with no letter or digit gives "blank".
std::string test_name_from(std::string_view text);

struct NamedCases {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return test_name_from(info.param.name);
    }
};

struct LabelledCases {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return test_name_from(info.param.label);
    }
};

// The index keeps two cases apart whose printed texts differ only in blanks or punctuation.
struct PrintedCases {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return std::to_string(info.index) + "_" + test_name_from(::testing::PrintToString(info.param));
    }
};

} // namespace vantrel::testing
