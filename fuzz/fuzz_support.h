#pragma once
// What the fuzz targets share: a RAM-backed folder for the files a reader needs, a message host
// that answers every question from the input, a parameter view that shows nothing, and a check
// that stops the run (a finding) when an invariant of the engine does not hold.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/message_host.h"

namespace vantrel::fuzz {

// Aborts with the text when the condition is false, so that libFuzzer keeps the input.
void require(bool condition, const char* what);

// A folder in /dev/shm (else the temporary folder) for this process, emptied on every use.
class RamFolder {
public:
    RamFolder();
    ~RamFolder();
    // Empties the folder and writes the bytes as the named file; returns its path.
    std::string write(std::string_view name, std::string_view bytes);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Answers each box and question dialog with the next bit of its answers (Yes or No, Ok or
// Cancel), and counts what was shown; installed for the lifetime of the object.
class AnsweringMessages final : public MessageHost {
public:
    explicit AnsweringMessages(std::uint32_t answers);
    ~AnsweringMessages() override;
    AnsweringMessages(const AnsweringMessages&) = delete;
    AnsweringMessages& operator=(const AnsweringMessages&) = delete;

    int show_message_box(const MessageBoxRequest& request) override;
    int run_query_dialog(int dialog, std::string_view text) override;
    int shown() const { return shown_; }

private:
    bool next_bit();
    std::uint32_t answers_;
    int shown_ = 0;
};

// No record-file unit is left open after a reader.
void require_no_unit_open();

// The bytes with one more CR before every LF, as a file whose CR LF line ends went through one
// more conversion holds them: the readers of parameter, settings and spectrum files read it as
// they read the bytes.
std::string with_a_cr_before_every_lf(std::string_view bytes);

// The first byte of the input as a number of answers and options, and the rest.
struct Split {
    std::uint32_t options = 0;
    std::string_view rest;
};
Split take_options(const std::uint8_t* data, std::size_t size, std::size_t option_bytes);

} // namespace vantrel::fuzz
