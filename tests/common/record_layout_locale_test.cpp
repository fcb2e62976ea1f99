// The record formatter must not notice the user's locale. With VANTREL_DECIMAL_COMMA set, every
// test of this program runs under a global C++ locale whose decimal point is a comma and under
// the German C locale de_DE.UTF-8 (scripts/install-deps.sh generates it); CTest runs the
// record-layout tests so once more.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

#include "common/record_layout.h"

namespace vantrel {
namespace {

class DecimalComma final : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

bool decimal_comma_requested() { return std::getenv("VANTREL_DECIMAL_COMMA") != nullptr; }

class DecimalCommaEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::setlocale(LC_ALL, "de_DE.UTF-8");   // the pass checks below that it took
        // The locale owns and deletes its facet; gtest owns the environment.
        std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    }
    void TearDown() override
    {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
};

[[maybe_unused]] ::testing::Environment* const decimal_comma_environment =
    decimal_comma_requested() ? ::testing::AddGlobalTestEnvironment(new DecimalCommaEnvironment) : nullptr;

TEST(RecordLayoutLocale, DecimalCommaRunIsReallyUnderADecimalComma)
{
    if (!decimal_comma_requested())
        GTEST_SKIP() << "runs in the decimal-comma pass";
    std::ostringstream stream;
    stream << 2.5;
    EXPECT_EQ(stream.str(), "2,5");
}

TEST(RecordLayoutLocale, DecimalCommaRunIsUnderTheGermanCLocale)
{
    if (!decimal_comma_requested())
        GTEST_SKIP() << "runs in the decimal-comma pass";
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    EXPECT_STREQ(numeric, "de_DE.UTF-8");
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2,5");
}

TEST(RecordLayoutLocale, NumbersIgnoreTheLocale)
{
    std::string text(30, '#');
    EXPECT_EQ(write_text(text, "(F6.2,ES12.3,I8)", {1.5, 12345.0, 1234567}), ios_ok);
    EXPECT_EQ(text, "  1.50   1.234E+04 1234567    ");   // the exact tie 1.2345 goes to the even digit
    double x = 0;
    EXPECT_EQ(read_text("2.5", "(F10.0)", {x}), ios_ok);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(read_text("2,5", "(F10.0)", {x}), ios_ok);
    EXPECT_EQ(x, 2.0);
}

} // namespace
} // namespace vantrel
