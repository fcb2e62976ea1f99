/*
 * Helpers for the spectrum-file reader tests. They write spectrum files in the generator's record
 * layout through the file units, then load them back with load_spectrum_file into the global
 * loaded-spectra store. The fixture resets that store and the units around each test.
 */
#include "spectrum_file_fixture.h"

#include <cmath>
#include <cstdio>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "simulation/load_spectrum_file.h"
#include "simulation/loaded_spectra.h"

namespace vantrel::testing {

std::string generator_title(int number)
{
    char text[8];
    // The eight bytes hold the zero-padded five-digit number, as in 00007, and the terminator.
    std::snprintf(text, sizeof text, "%05d", number);
    return std::string(text) + " Test 14:03:07.25 21-JUN-21";
}

void write_generator_file(const std::string& path, const std::vector<Counts>& spectra, int first_number)
{
    ASSERT_EQ(0, open_unit(unit::write_files, path, OpenMode{.status = OpenStatus::replace}));
    int number = first_number;
    for (const Counts& counts : spectra) {
        ASSERT_EQ(0, write_record(unit::write_files, generator_title(number++)));
        // The counts become record-engine values for the (10I8) format, which puts ten counts of
        // eight columns in each record.
        std::vector<OutValue> values(counts.begin(), counts.end());
        ASSERT_EQ(0, write_unit(unit::write_files, "(10I8)", std::span<const OutValue>(values)));
        ASSERT_EQ(0, write_record(unit::write_files, ""));
    }
    ASSERT_EQ(0, close_unit(unit::write_files));
}

Counts ramp(int channels, std::int32_t offset)
{
    Counts counts;
    for (int i = 1; i <= channels; ++i)
        counts.push_back(i + offset);
    return counts;
}

SpectrumFileTest::SpectrumFileTest()
{
    reset_loaded_spectra();
    reset_file_units();
}

SpectrumFileTest::~SpectrumFileTest()
{
    reset_file_units();
    reset_loaded_spectra();
}

std::string SpectrumFileTest::load(const std::string& path, bool quiet)
{
    // The reader takes the name in a 260-character field that it may rewrite; the check below
    // shows the field stays that wide.
    std::string file = padded(path, 260);
    load_spectrum_file(unit::read_files, file, loaded_spectra().loaded_nchan, data_layout_, quiet);
    EXPECT_FALSE(unit_is_open(unit::read_files));
    EXPECT_FALSE(unit_is_open(unit::write_files));
    EXPECT_EQ(260u, file.size());
    return std::string(trimmed(file));
}

Counts SpectrumFileTest::stored(int k)
{
    Counts counts;
    for (const float count : loaded_spectra().counts(k))
        counts.push_back(static_cast<std::int32_t>(std::lround(count)));
    return counts;
}

} // namespace vantrel::testing
