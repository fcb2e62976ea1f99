#pragma once
// A fixture for the spectrum-file reader: a temporary folder, scripted message boxes, an empty
// store, and spectrum files written in the generator's layout through the record engine.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/scripted_messages.h"
#include "support/test_files.h"

namespace vantrel::testing {

using Counts = std::vector<std::int32_t>;

// "00007 Test 14:03:07.25 21-JUN-21": a generator title line for spectrum number n.
std::string generator_title(int number);

// Writes the spectra as the generator does: per spectrum its title line, the counts in (10I8),
// and an empty record; records end in CR LF.
void write_generator_file(const std::string& path, const std::vector<Counts>& spectra, int first_number = 1);

// Counts 1, 2, 3, ... n, each plus offset.
Counts ramp(int channels, std::int32_t offset = 0);

class SpectrumFileTest : public ::testing::Test {
protected:
    SpectrumFileTest();
    ~SpectrumFileTest() override;

    // Loads the file as the callers do: the name in a 260-character field, the channel count into
    // the store's own field. Returns the file name afterwards, without trailing blanks.
    std::string load(const std::string& path, bool quiet = false);

    // The first loaded_nchan counts of stored spectrum k, as whole numbers.
    static Counts stored(int k);

    TempFolder folder_;
    ScriptedMessages messages_;
    std::string data_layout_;
};

} // namespace vantrel::testing
