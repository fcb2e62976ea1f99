#include "common/marker_text.h"

#include <charconv>
#include <limits>

#include "common/descriptor_bytes.h"

namespace vantrel {

namespace {

constexpr std::string_view header = "Vantrel append marker 2\r\n";
constexpr std::string_view earlier_header = "Vantrel append marker 1\r\n";
constexpr std::string_view plan_start = "Vantrel placing ";
// A marker of the program's holds a line for each unit at most, each name at most a path's length.
constexpr std::size_t most_marker_bytes = 1024 * 1024;
constexpr std::uint64_t most_name_bytes = 4096;
constexpr std::uint64_t most_files = 100;

// The number at the start of the text and the blank after it (or, as the last field of a line,
// the CR LF), taken off the text.
bool take_number(std::string_view& text, std::uint64_t& value, std::string_view after_it = " ")
{
    const char* const end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const auto [after, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || !std::string_view(after, static_cast<std::size_t>(end - after)).starts_with(after_it))
        return false;
    text.remove_prefix(static_cast<std::size_t>(after - text.data()) + after_it.size());
    return true;
}

// A name of its length and what ends it, taken off the text: one folder entry's (the set's names
// are all beside the marker, or beside the file one of them finally names).
bool take_name(std::string_view& text, std::string& name, std::string_view after_it)
{
    std::uint64_t length = 0;
    if (!take_number(text, length) || length == 0 || length > most_name_bytes || text.size() < length + after_it.size() ||
        text.substr(length, after_it.size()) != after_it)
        return false;
    name = std::string(text.substr(0, length));
    if (name == "." || name == ".." || name.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
        return false;
    text.remove_prefix(length + after_it.size());
    return true;
}

std::string named(const std::string& name) { return std::to_string(name.size()) + ' ' + name; }

// A file's inode, size and check, taken off the text.
bool take_recorded(std::string_view& text, RecordedFile& file)
{
    std::uint64_t size = 0;
    if (!take_number(text, file.inode) || !take_number(text, size) || !take_number(text, file.check) ||
        size > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return false;
    file.size = static_cast<std::int64_t>(size);
    return true;
}

std::string recorded_text(const RecordedFile& file)
{
    return std::to_string(file.inode) + ' ' + std::to_string(file.size) + ' ' + std::to_string(file.check) + ' ';
}

// The lines of the appended files, up to the first that does not begin with a digit; nothing
// unless every one of them is whole and in its form.
std::optional<std::vector<AppendedFile>> appended_files(std::string_view& text)
{
    std::vector<AppendedFile> files;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        AppendedFile file;
        if (!take_recorded(text, file.before) || !take_name(text, file.name, "\r\n"))
            return std::nullopt;
        // The program never records a file twice: one file is written by one unit of a set.
        for (const AppendedFile& earlier : files)
            if (earlier.name == file.name)
                return std::nullopt;
        files.push_back(std::move(file));
    }
    return files;
}

// The plan that makes up the rest of the text; nothing unless it is whole.
std::optional<CommitPlan> commit_plan(std::string_view text)
{
    if (!text.starts_with(plan_start))
        return std::nullopt;
    text.remove_prefix(plan_start.size());
    std::uint64_t count = 0;
    CommitPlan plan;
    if (!take_number(text, count) || count > most_files || !take_number(text, plan.in_place, "\r\n") ||
        plan.in_place > most_files)
        return std::nullopt;
    for (std::uint64_t n = 0; n < count; ++n) {
        PlacedFile file;
        RecordedFile old;
        if (!take_recorded(text, file.new_file) || !take_recorded(text, old) || !take_name(text, file.target, " ") ||
            !take_name(text, file.temporary, "\r\n") || file.new_file.inode == 0)
            return std::nullopt;
        if (old.inode != 0)
            file.old_file = old;
        plan.placed.push_back(std::move(file));
    }
    if (!text.empty())
        return std::nullopt;
    return plan;
}

} // namespace

std::string marker_header(const MarkerSet& set)
{
    return std::string(header) + std::to_string(set.inode) + ' ' + std::to_string(set.birth) + ' ' + named(set.first) +
           "\r\n";
}

std::string appended_line(const AppendedFile& file) { return recorded_text(file.before) + named(file.name) + "\r\n"; }

std::string plan_text(const CommitPlan& plan)
{
    std::string text = std::string(plan_start) + std::to_string(plan.placed.size()) + ' ' +
                       std::to_string(plan.in_place) + "\r\n";
    for (const PlacedFile& file : plan.placed)
        text += recorded_text(file.new_file) + recorded_text(file.old_file.value_or(RecordedFile{0, 0, 0})) +
                named(file.target) + ' ' + named(file.temporary) + "\r\n";
    return text;
}

std::optional<MarkerRecord> read_marker_text(std::string_view text)
{
    if (!text.starts_with(header))
        return std::nullopt;
    text.remove_prefix(header.size());
    MarkerSet set;
    if (!take_number(text, set.inode) || !take_number(text, set.birth) || !take_name(text, set.first, "\r\n"))
        return std::nullopt;
    std::optional<std::vector<AppendedFile>> appended = appended_files(text);
    if (!appended)
        return std::nullopt;
    return MarkerRecord{std::move(set), std::move(*appended), text.empty() ? std::nullopt : commit_plan(text)};
}

std::optional<MarkerRecord> read_marker(int fd, bool* earlier)
{
    const std::optional<std::string> text = bytes_at(fd, 0, most_marker_bytes + 1);
    if (earlier != nullptr)
        *earlier = text && text->starts_with(earlier_header);
    if (!text || text->size() > most_marker_bytes)
        return std::nullopt;
    return read_marker_text(*text);
}

} // namespace vantrel
