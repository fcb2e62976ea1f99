/*
 * Gives each test a uniquely named folder under the system temporary folder and removes it, with
 * all it holds, afterwards. The free functions read or replace a whole file as raw bytes, and
 * output_folder picks and creates the folder for files meant for a person.
 */
#include "test_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace vantrel::testing {

TempFolder::TempFolder()
{
    std::random_device entropy;
    const auto base = std::filesystem::temp_directory_path();
    // Up to 100 random names are tried; create_directory returns false for a name already taken,
    // so a clash just draws another number.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("vantrel-test-" + std::to_string(entropy()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder()
{
    // The error_code overload reports a failed removal instead of throwing it out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string read_bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path output_folder()
{
    const char* configured = std::getenv("VANTREL_TEST_OUTPUT");
    std::filesystem::path folder = configured ? configured : std::filesystem::temp_directory_path() / "vantrel-test-output";
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace vantrel::testing
