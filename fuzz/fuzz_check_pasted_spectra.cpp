// The pasted-spectrum checker on any bytes, with a channel count and the answers to its
// questions from the input; the file lives in a RAM-backed folder.

#include <cstdint>
#include <filesystem>

#include "common/temporary_file.h"
#include "fuzz_support.h"
#include "simulation/pasted_spectrum_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vantrel;
    static fuzz::RamFolder folder;
    const fuzz::Split input = fuzz::take_options(data, size, 2);
    fuzz::AnsweringMessages answers(input.options >> 6);
    // Channel counts from -1 to 62: none asked for, fewer and more than the paste holds.
    const auto channels = static_cast<std::int32_t>(input.options % 64) - 1;
    const std::string path = folder.write("paste.txt", input.rest);
    check_pasted_spectra(path, channels);

    // Counts separated by a comma and a blank on lines 2 and 3 are several columns: accepted only
    // after the question, and the file is left as it was.
    const std::string_view rest = input.rest;
    if (rest.starts_with("t\n1, 1\n1, 1\n"))
        fuzz::require(answers.shown() > 0, "a comma and a blank between counts asks about columns");

    fuzz::require_no_unit_open();
    fuzz::require(std::filesystem::exists(path), "the pasted file is never lost");
    fuzz::require(!std::filesystem::exists(temporary_name(temporary_names_beside(path), 0)),
                  "no temporary file is left");
    return 0;
}
