/*
 * Shared helpers of the fuzz targets. require stops the process on a false condition. RamFolder
 * keeps one directory per process that holds one file at a time. While an AnsweringMessages object
 * lives, it is the message host: it answers boxes and query dialogs from a rotating bit pattern
 * and counts them. The free functions split option bytes off the input, check that every file unit
 * is closed, and add a CR before each LF.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <unistd.h>

#include "common/file_units.h"

namespace vantrel::fuzz {

void require(bool condition, const char* what)
{
    if (condition)
        return;
    // It aborts rather than returning, so the fuzzer counts the input as a crash and keeps it.
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

RamFolder::RamFolder()
{
    std::error_code error;
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    // The process id gives each process running at once its own folder name.
    path_ = base / ("vantrel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_, error);
}

RamFolder::~RamFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string RamFolder::write(std::string_view name, std::string_view bytes)
{
    std::error_code ignored;
    // Every entry is removed first, so a path returned earlier for another name no longer exists
    // after this write.
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    const std::string file = (path_ / name).string();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    require(out != nullptr, "the RAM folder takes a file");
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return file;
}

AnsweringMessages::AnsweringMessages(std::uint32_t answers) : answers_(answers) { set_message_host(this); }

AnsweringMessages::~AnsweringMessages() { set_message_host(nullptr); }

bool AnsweringMessages::next_bit()
{
    const bool bit = (answers_ & 1u) != 0;
    // The bits rotate right, so the bit just used returns at the top and the 32 answers repeat;
    // answers 0b101 give true, false, true, then 29 falses, then true again.
    answers_ = (answers_ >> 1) | (bit ? 0x80000000u : 0u);
    return bit;
}

int AnsweringMessages::show_message_box(const MessageBoxRequest& request)
{
    ++shown_;
    const bool first = next_bit();
    switch (request.buttons) {
    case BoxButtons::ok:
        return box_answer::ok;
    case BoxButtons::ok_cancel:
        return first ? box_answer::ok : box_answer::cancel;
    case BoxButtons::yes_no:
        return first ? box_answer::yes : box_answer::no;
    case BoxButtons::yes_no_cancel:
        // Three buttons take two bits: a set first bit is Yes, otherwise a set second bit is No,
        // else Cancel.
        return first ? box_answer::yes : (next_bit() ? box_answer::no : box_answer::cancel);
    }
    return box_answer::failed;
}

int AnsweringMessages::run_query_dialog(int, std::string_view)
{
    ++shown_;
    return next_bit() ? 1 : 2;
}

void require_no_unit_open()
{
    for (int unit = unit::first; unit <= unit::last; ++unit)
        require(!unit_is_open(unit), "every unit is closed after the reader");
}

Split take_options(const std::uint8_t* data, std::size_t size, std::size_t option_bytes)
{
    Split split;
    // An input shorter than option_bytes leaves the high options zero; byte i fills bits 8i to
    // 8i+7, so bytes 05 01 give 0x105.
    const std::size_t n = size < option_bytes ? size : option_bytes;
    for (std::size_t i = 0; i < n; ++i)
        split.options |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    split.rest = std::string_view(reinterpret_cast<const char*>(data) + n, size - n);
    return split;
}

std::string with_a_cr_before_every_lf(std::string_view bytes)
{
    std::string doubled;
    doubled.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        // A CR LF becomes CR CR LF and a lone LF becomes CR LF.
        if (c == '\n')
            doubled += '\r';
        doubled += c;
    }
    return doubled;
}

} // namespace vantrel::fuzz
