#pragma once
// Test fixtures for files: a fresh temporary folder per test and whole-file byte access.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::testing {

// A folder made empty for one test and removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, std::string_view bytes);

// Where tests leave files for a person to look at (screenshots, PDFs): the build's test-output folder.
std::filesystem::path output_folder();

} // namespace vantrel::testing
