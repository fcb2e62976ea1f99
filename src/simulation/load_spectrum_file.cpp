#include "simulation/load_spectrum_file.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/record_layout.h"
#include "simulation/channel_bound.h"
#include "simulation/detect_format.h"
#include "simulation/load_spectrum_file_convert.h"
#include "simulation/load_spectrum_file_lines.h"
#include "simulation/loaded_spectra.h"

namespace vantrel {
namespace {

using spectrum_lines::column_fit;
using spectrum_lines::column_value_count;
using spectrum_lines::ColumnFit;
using spectrum_lines::free_form_value_count;
using spectrum_lines::has_repeat_count;
using spectrum_lines::is_trailer_text;
using spectrum_lines::title_text;
using spectrum_lines::widen_overflowed_fields;

constexpr char carriage_return = '\r';
// The columns of one count as the generator writes them.
constexpr std::size_t generator_field_width = 8;
// A line after a spectrum at least this many columns per value of a full data line is the next
// spectrum's title line, not a trailer.
constexpr std::size_t trailer_columns_per_value = 8;
// The layout the converted file is written with when the counting pass decided no usable one:
// the generator's own, ten to a record in eight columns, with wider columns when a count has
// more than eight digits, so that no count is written as asterisks.
constexpr int fallback_counts_per_record = 10;
constexpr std::size_t fallback_field_width = 8;
// Every count a file holds takes at least one character, except through a repeat count
// ("65536*0"). Up to this many values, channels times spectra, the work of a load stays small
// whatever the file holds (32 MB of counts, room for 100 compact spectra of 65536 channels);
// beyond it the file must hold at least a character per value, so that a few bytes cannot ask
// for a hundred spectra of a million channels each.
constexpr std::int64_t values_without_characters = std::int64_t{1} << 23;
// The layout check reads at most this many values of a line into scratch space: with repeat
// counts a line of a few characters stands for up to 2^30 values. The values beyond are read,
// and so checked, with the counts themselves, into the store that was sized for them.
constexpr int most_values_checked = 4096;

std::string fallback_integer_layout()
{
    const LoadedSpectra& spectra = loaded_spectra();
    std::size_t widest = 0;
    for (int k = 1; k <= spectra.loaded_nspec; ++k)
        for (const float count : spectra.counts(k))
            widest = std::max(widest, std::to_string(whole_count(count)).size());
    const std::size_t width = widest <= fallback_field_width ? fallback_field_width : widest + 1;
    return "(" + std::to_string(fallback_counts_per_record) + "i" + std::to_string(width) + ")";
}

// A line of counts with repeat counts is read free-form: no fixed layout reads an asterisk.
LineFormat repeated_counts_format(std::string_view line)
{
    LineFormat format;
    format.real_layout = layout_free_form;
    format.integer_layout = std::string(layout_free_form);
    format.value_count = free_form_value_count(line);
    format.has_decimal_point = line.find('.') != std::string_view::npos;
    return format;
}

// Any other line: its asterisks are counts too large for their columns.
LineFormat fixed_or_free_format(std::string& line)
{
    widen_overflowed_fields(line);
    return detect_format(line);
}

// How the counts of every spectrum are read.
struct DataLayout {
    bool free_form = false;
    bool header = false;           // a header record stands between each title line and its counts
    std::string reading;           // the real layout of one data record
    std::string data;              // the integer layout of the data lines, header skip included
    int per_record = 1;            // values a fixed-column data record holds
    int first_width = 10;          // columns of a fixed-column record's first field
    int common_width = 10;         // columns of every further field
    int reference_values = 0;      // values of the line the layout was taken from (a full data line)
    bool first_decimal = false;    // the first data line holds a decimal point
};

enum class CountsRead { complete, end_of_file, bad_data, line_too_long };

std::string in_quotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// The columns of a fixed layout's first field and of the fields after it.
void take_widths(const LineFormat& format, DataLayout& layout)
{
    const std::vector<int>& widths = format.field_widths;
    layout.per_record = std::max(1, format.value_count);
    if (widths.size() >= 2) {
        layout.first_width = widths[0];
        layout.common_width = widths[1];
    } else {
        layout.first_width = std::max(widths.empty() ? 0 : widths[0], 10);
        layout.common_width = layout.first_width;
    }
}

// A line with a character that no line of numbers holds (a letter, a colon): not one that only
// its widths make unreadable.
bool is_non_number_line(const LineFormat& format)
{
    return format.real_layout == layout_not_numbers && format.value_count == 0;
}

// A line of two or more fields in fixed columns, so with a common width.
bool is_fixed_columns(const LineFormat& format)
{
    return format.field_widths.size() >= 2 && format.real_layout.front() == '(';
}

// The generator's columns when a line that shows one field is read as its touching counts; else
// 0. The line must be one run of digits in a multiple of those columns reaching into every one of
// them. A run of two full fields' worth of digits is no single count. A shorter one is taken for
// touching counts only when the line is the whole spectrum (the generator's spectra of up to ten
// channels): in a file of one wide count to a line it is a count.
int touching_generator_width(std::string_view line, bool whole_spectrum)
{
    const std::string_view text = trimmed(line);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return 0;
    const std::string_view digits = text.substr(first);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    if (text.size() % generator_field_width != 0 || text.size() < 2 * generator_field_width ||
        digits.size() <= text.size() - generator_field_width)
        return 0;
    const bool no_single_count = digits.size() >= 2 * generator_field_width;
    return no_single_count || whole_spectrum ? static_cast<int>(generator_field_width) : 0;
}

// The columns a count record shows by itself; a record of counts that all touch shows one field,
// and a run of digits too long for one count tells the generator's columns.
LineFormat own_columns(std::string_view record)
{
    const LineFormat format = detect_format(record);
    return format.value_count == 1 ? detect_format(record, touching_generator_width(record, false)) : format;
}

std::vector<InRef> references(std::span<float> values)
{
    std::vector<InRef> refs;
    refs.reserve(values.size());
    for (float& value : values)
        refs.emplace_back(value);
    return refs;
}

class SpectrumFileReader {
public:
    SpectrumFileReader(int unit, std::string& file, std::int32_t& channel_count, std::string& data_layout,
                       bool quiet)
        : unit_(unit), file_(file), channel_count_(channel_count), data_layout_(data_layout), quiet_(quiet),
          name_(trimmed(file))
    {
    }

    void run()
    {
        set_channel_count(0);
        store().loaded_nspec = 0;
        if (const int status = open_unit(unit_, name_, OpenMode{.status = OpenStatus::old, .read_only = true});
            status != ios_ok) {
            // No file of that name is no spectrum file (a run not made yet); one that is there
            // and cannot be read is.
            if (file_exists(name_))
                warn_unreadable(status);
            return;
        }
        bool loaded = false;
        try {
            loaded = read_file();
        } catch (const std::bad_alloc&) {
            // Any scratch space, not only the store, may be more than the memory holds.
            warn_no_memory();
        }
        close_unit(unit_);
        if (!loaded)
            return;
        if (overflowed_)
            warn("The spectrum file " + in_quotes(name_) +
                 " holds counts too large for their columns, written as asterisks; they are loaded as "
                 "the largest count their columns can show");
        try {
            if (!convert())
                return;
        } catch (const std::bad_alloc&) {
            warn_no_memory();
            return;
        }
        if (store().loaded_nspec >= 1)
            assign_fixed(store().loaded_spectrum_file, trimmed(file_));
    }

private:
    static LoadedSpectra& store() { return loaded_spectra(); }

    void set_channel_count(std::int32_t channels)
    {
        channel_count_ = channels;
        store().loaded_nchan = channels;
    }

    // Nothing loaded: no channels and no spectra.
    void abandon()
    {
        set_channel_count(0);
        store().loaded_nspec = 0;
    }

    void warn_no_memory()
    {
        warn("Not enough memory for " + std::to_string(channels_) + " channels to load the spectrum file " +
             in_quotes(name_));
        abandon();
    }

    // Shown in quiet mode too: without it the graph page would stay empty without a word.
    void warn_too_many_channels()
    {
        warn_cannot_load(channel_bound_text);
    }

    void warn_cannot_load(const std::string& why)
    {
        warn("The spectrum file " + in_quotes(name_) + " cannot be loaded:\r" + why);
        abandon();
    }

    void warn_unreadable(int status) { warn_cannot_load(ios_reason(status)); }

    // The line that no layout reads, where the counts of the first spectrum should be.
    void warn_no_counts(std::string_view line)
    {
        warn_cannot_load("No counts can be read from the line:\r" + std::string(trimmed(line)));
    }

    // Counts beyond the characters read of a line would be lost or cut in two: the file is
    // refused rather than loaded with counts read wrong.
    void warn_line_too_long()
    {
        warn_cannot_load("A line of counts is longer than the " + std::to_string(spectrum_lines::examined_length) +
                         " characters read of a line");
    }

    // Whether the file may ask for `spectra` spectra of the channel count: see
    // values_without_characters. Says why not.
    bool within_work_bound(int spectra)
    {
        const std::int64_t values = static_cast<std::int64_t>(channels_) * spectra;
        if (values <= values_without_characters)
            return true;
        const std::int64_t size = file_size();
        if (size < 0 || values <= size)
            return true;
        warn_cannot_load("Its repeat counts ask for " + std::to_string(values) + " counts in " +
                         std::to_string(spectra) + " spectra, more than the file has characters (" +
                         std::to_string(size) + ")");
        return false;
    }

    // The file's size in bytes, or -1 when it cannot be told.
    std::int64_t file_size() const
    {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(name_, error);
        return error ? -1 : static_cast<std::int64_t>(size);
    }

    void warn_empty()
    {
        warn("The spectrum file " + in_quotes(name_) + " is empty");
        abandon();
    }

    // The first 260 characters of the next line. A file whose CR LF line ends went through one
    // more conversion ends its lines in CR CR LF: the CRs at the end of a record belong to its
    // line end. A DOS editor's Ctrl-Z, form feeds or NULs at the end of the file are its end. A
    // line is cut only where more than blanks lies past the characters read: fixed-length
    // records are padded with blanks.
    int read_line(std::string& line)
    {
        bool cut = false;
        const int status = read_record(unit_, line, spectrum_lines::line_keeping, &cut);
        line_cut_ = status == ios_ok && cut;
        return status;
    }
    int set_back() { return backspace_unit(unit_); }

    // Steps from the first lines to the last spectrum; false when nothing is to be kept.
    bool read_file()
    {
        if (!read_first_lines() || !choose_layout())
            return false;
        if (line2_cut_ && !layout_.header) {
            warn_line_too_long();
            return false;
        }
        count_channels();
        if (counts_cut_) {
            warn_line_too_long();
            return false;
        }
        rewind_unit(unit_);
        if (!make_room())
            return false;
        set_channel_count(static_cast<std::int32_t>(channels_));
        data_layout_ = layout_.data;
        return read_spectra();
    }

    bool read_first_lines()
    {
        std::string line;
        int status = 0;
        do {
            status = read_line(line);
        } while (status == ios_ok && is_blank(line));
        if (status == ios_ok)
            status = read_line(line2_);
        line2_cut_ = line_cut_;
        if (status == ios_end_of_file) {
            warn_empty();
            return false;
        }
        if (status == ios_ok) {
            status = read_line(line3_);
            line3_cut_ = line_cut_;
            if (status == ios_end_of_file) {
                line3_.clear();
                status = ios_ok;
            }
        }
        if (status != ios_ok) {
            rewind_unit(unit_);
            warn_unreadable(status);
            return false;
        }
        if (is_blank(line3_))
            set_back();  // the counting pass reads it again
        return true;
    }

    // The counts of a spectrum of 11 to 19 channels, ten to a record, end in their second line:
    // that line is then the last data line, not the first after a header record. It is when it
    // continues the columns of line 2 and no further line of its own width follows.
    bool line3_ends_the_counts(const LineFormat& f2, const LineFormat& f3)
    {
        if (f3.value_count >= f2.value_count || f2.field_widths.size() < 2 || f2.real_layout.front() != '(' ||
            f3.real_layout.front() != '(')
            return false;
        if (f3.field_widths[0] != f2.field_widths[0])
            return false;
        for (std::size_t i = 1; i < f3.field_widths.size(); ++i)
            if (f3.field_widths[i] != f2.field_widths[1])
                return false;
        std::string line4;
        const int status = read_line(line4);
        set_back();
        if (status != ios_ok)
            return true;
        widen_overflowed_fields(line4);
        const LineFormat f4 = detect_format(line4);
        return !(f4.value_count == f3.value_count && f4.real_layout == f3.real_layout);
    }

    bool choose_layout()
    {
        const bool repeats2 = has_repeat_count(line2_);
        const bool repeats3 = has_repeat_count(line3_);
        LineFormat f2 = repeats2 ? repeated_counts_format(line2_) : fixed_or_free_format(line2_);
        LineFormat f3 = repeats3 ? repeated_counts_format(line3_) : fixed_or_free_format(line3_);
        // A line whose counts all touch shows one field; its neighbour tells their columns, and
        // without one a run of digits too long for any count tells the generator's.
        if (f2.value_count == 1 && !repeats2)
            f2 = detect_format(line2_, is_fixed_columns(f3) ? f3.field_widths[1]
                                                            : touching_generator_width(line2_, f3.value_count == 0));
        if (f3.value_count == 1 && !repeats3)
            f3 = detect_format(line3_, is_fixed_columns(f2) ? f2.field_widths[1] : touching_generator_width(line3_, false));
        layout_.first_decimal = f3.has_decimal_point;
        // Line 3 holds counts, or should; line 2 may be a header record (read_file looks at it).
        // A line that is no line of numbers in what is read of it is that, however long it is.
        line2_cut_ = line2_cut_ && !is_non_number_line(f2);
        if (line3_cut_ && !is_non_number_line(f3)) {
            warn_line_too_long();
            return false;
        }
        if (f3.real_layout == layout_not_numbers) {
            warn_no_counts(line3_);
            return false;
        }
        if ((repeats2 || repeats3) && f2.real_layout != layout_not_numbers) {
            // A run of repeated values tells nothing of how many values a line holds: both lines
            // are counts, and a short last line is measured against one without a run.
            from_line(f3, std::string(layout_free_form), std::string(layout_free_form));
            channels_ = static_cast<long long>(f2.value_count) + f3.value_count;
            layout_.reference_values = !repeats3 ? f3.value_count : !repeats2 ? f2.value_count : 0;
            return true;
        }

        const bool header = f3.value_count >= 1 && f3.value_count != f2.value_count &&
                            f3.real_layout != layout_free_form;
        if (header && line3_ends_the_counts(f2, f3)) {
            set_back();  // line 3 is counted as the last data line
            from_line(f2, f2.real_layout, *f2.integer_layout);
            layout_.first_decimal = f2.has_decimal_point;
            channels_ = f2.value_count;
        } else if (header) {
            from_line(f3, f3.real_layout, *f3.integer_layout);
            layout_.header = true;
            layout_.data = "(/," + layout_.data + ")";
            channels_ = f3.value_count;
        } else if (f3.value_count < f2.value_count) {
            from_line(f2, f2.real_layout, f2.integer_layout.value_or(std::string(layout_not_numbers)));
            layout_.first_decimal = f2.has_decimal_point;  // line 2 is the first data line
            channels_ = f2.value_count;
            if (layout_.free_form && f3.value_count >= 1) {
                set_back();  // a short second line of free-form counts is their last line
            } else {
                layout_.reference_values = f3.value_count;
            }
        } else {
            const bool free_form = f2.real_layout == layout_free_form || f3.real_layout == layout_free_form;
            std::string integer = f3.integer_layout.value_or(std::string(layout_not_numbers));
            if (integer.empty() || integer.front() == ' ' || integer.front() == '?')
                integer = f3.real_layout;
            from_line(f3, free_form ? std::string(layout_free_form) : f3.real_layout,
                      free_form ? std::string(layout_free_form) : integer);
            // Free-form lines are read value by value, so each line counts what it holds.
            channels_ = free_form ? static_cast<long long>(f2.value_count) + f3.value_count
                                  : 2 * static_cast<long long>(f3.value_count);
        }
        // The chosen line may be one that no layout reads (irregular widths).
        if (layout_.reading == layout_not_numbers) {
            warn_no_counts(f3.value_count < f2.value_count ? line2_ : line3_);
            return false;
        }
        return true;
    }

    void from_line(const LineFormat& format, const std::string& reading, const std::string& data)
    {
        layout_.reading = reading;
        layout_.data = data;
        layout_.free_form = reading == layout_free_form;
        layout_.reference_values = format.value_count;
        take_widths(format, layout_);
    }

    // Reads the values of a line in the data layout into scratch space; false when it cannot.
    bool reads_as_data(std::string_view line, int values)
    {
        scratch_.assign(static_cast<std::size_t>(std::clamp(values, 0, most_values_checked)), 0.0f);
        const std::vector<InRef> refs = references(scratch_);
        return read_text(line, layout_.free_form ? free_form : std::string_view(layout_.reading), refs) == ios_ok;
    }

    // Finds where the first spectrum's counts end and adds up the channel count.
    void count_channels()
    {
        std::string line;
        bool tolerated = false;
        // Past the bound the count no longer matters: the file is refused.
        while (!counts_cut_ && channels_ <= max_channels && read_line(line) == ios_ok) {
            std::string& text = line;
            if (layout_.free_form) {
                const int values = free_form_value_count(text);
                if (values == 0)
                    return;
                if (!reads_as_data(text, values)) {
                    set_back();
                    return;
                }
                count_line(values);
                // A short line is the last data line, unless a run of repeated values follows it;
                // a line that holds a run is never short.
                if (values < layout_.reference_values && !has_repeat_count(text) && !next_line_has_repeat_count())
                    return;
                continue;
            }

            widen_overflowed_fields(text);
            const LineFormat format = detect_format(text);
            take_integer_layout(format, conversion_layout_);
            const int values =
                format.value_count > 0 ? column_value_count(text, layout_.first_width, layout_.common_width) : 0;
            const bool decimal_mismatch = format.has_decimal_point && !layout_.first_decimal;
            if (values >= 1 && values < layout_.reference_values) {
                if (!decimal_mismatch)
                    count_line(values);
                return;
            }
            if (values == 0 || decimal_mismatch) {
                if (tolerated)
                    return;
                tolerated = true;
                if (format.has_decimal_point)
                    count_line(values);
                if (decimal_mismatch)
                    return;
            }
            if (!reads_as_data(text, layout_.reference_values)) {
                set_back();
                return;
            }
            if (!is_blank(text))
                count_line(layout_.reference_values);
        }
    }

    // The values of the line just read are channels of the first spectrum.
    void count_line(long long values)
    {
        channels_ += values;
        if (line_cut_ && values > 0)
            counts_cut_ = true;
    }

    // Reads the next line and sets the file back.
    bool next_line_has_repeat_count()
    {
        std::string line;
        const int status = read_line(line);
        if (status == ios_end_of_file)
            return false;
        set_back();
        return status == ios_ok && has_repeat_count(line);
    }

    bool make_room()
    {
        if (channels_ <= 0) {
            warn_empty();
            return false;
        }
        if (channels_ > max_channels) {
            warn_too_many_channels();
            return false;
        }
        if (channels_ > store().spectrum_capacity) {
            if (!reallocate_spectra(static_cast<std::int32_t>(channels_))) {
                warn_no_memory();
                return false;
            }
        }
        buffer_refs_ = references(store().spectrum_buffer);
        return true;
    }

    void store_spectrum(const std::string& title)
    {
        LoadedSpectra& spectra = store();
        ++spectra.loaded_nspec;
        spectra.loaded_titles[static_cast<std::size_t>(spectra.loaded_nspec - 1)] = padded(title, loaded_title_length);
        std::copy(spectra.spectrum_buffer.begin(), spectra.spectrum_buffer.end(),
                  spectra.column(spectra.loaded_nspec).begin());
    }

    // The columns a spectrum after the first is read in, from its first count record. The
    // generator writes each spectrum in columns wide enough for its largest count, so the spectra
    // of one file (an appended run, or a run where only some spectra pass eight digits) may
    // differ in width. The file's columns serve when they take the record's numbers whole, into
    // every field read; else the record's own columns do, when they take them whole. Nothing
    // when neither does and the file's columns would cut or join numbers: the spectrum is then
    // bad data rather than counts read wrong.
    std::optional<DataLayout> spectrum_columns(std::string_view record, std::int64_t channels_left) const
    {
        if (is_blank(record) || record.find_first_not_of("0123456789.- ") != std::string_view::npos)
            return layout_;  // no numbers to measure: the read itself decides
        const auto fields_read = [&](const DataLayout& layout) {
            return static_cast<int>(std::min<std::int64_t>(layout.per_record, channels_left));
        };
        const auto fit = [&](const DataLayout& layout) {
            return column_fit(record, fields_read(layout), layout.first_width, layout.common_width);
        };
        // Counts that all touch fill any columns alike; only their number tells them apart.
        const bool reaches_every_field =
            column_value_count(record, layout_.first_width, layout_.common_width) >= fields_read(layout_);
        const ColumnFit in_file_columns = fit(layout_);
        if (in_file_columns == ColumnFit::whole && reaches_every_field)
            return layout_;
        if (const LineFormat own = own_columns(record); own.real_layout.front() == '(') {
            DataLayout columns = layout_;
            take_widths(own, columns);
            columns.reading = own.real_layout;
            if (fit(columns) == ColumnFit::whole)
                return columns;
        }
        if (in_file_columns == ColumnFit::broken)
            return std::nullopt;
        return layout_;
    }

    // Reads one spectrum's counts into the buffer; `filled` tells how many were read.
    CountsRead read_counts(std::string& offending, std::int64_t& filled)
    {
        std::string record;
        bool header_pending = layout_.header;
        bool first_record = true;
        DataLayout columns = layout_;
        filled = 0;
        while (filled < channels_) {
            const int status = read_line(record);
            if (status == ios_end_of_file)
                return CountsRead::end_of_file;
            if (status != ios_ok) {
                offending.clear();
                return CountsRead::bad_data;
            }
            if (header_pending) {
                header_pending = false;
                continue;
            }
            std::int64_t take = 0;
            if (layout_.free_form) {
                take = std::min<std::int64_t>(free_form_value_count(record), channels_ - filled);
                if (take == 0)
                    continue;  // a blank record: the values go on in the next
            } else {
                if (widen_overflowed_fields(record))
                    overflowed_ = true;
                // The first spectrum's columns were measured from its own records.
                if (std::exchange(first_record, false) && store().loaded_nspec >= 1) {
                    const std::optional<DataLayout> own = spectrum_columns(record, channels_ - filled);
                    if (!own) {
                        offending = std::string(trimmed(record));
                        return CountsRead::bad_data;
                    }
                    columns = *own;
                }
                take = std::min<std::int64_t>(columns.per_record, channels_ - filled);
            }
            const auto targets =
                std::span<const InRef>(buffer_refs_).subspan(static_cast<std::size_t>(filled), static_cast<std::size_t>(take));
            const std::string_view reading = layout_.free_form ? free_form : std::string_view(columns.reading);
            if (read_text(record, reading, targets) != ios_ok) {
                // The offending line belongs to no spectrum: none of its values are kept.
                std::fill_n(store().spectrum_buffer.begin() + filled, take, 0.0f);
                offending = std::string(trimmed(record));
                return CountsRead::bad_data;
            }
            if (line_cut_)
                return CountsRead::line_too_long;
            filled += take;
        }
        return CountsRead::complete;
    }

    // The line after a spectrum's counts: a separator or a trailer line is passed over, anything
    // else is the next title line. False when the reading ends here.
    bool pass_line_after_counts()
    {
        std::string line;
        const int status = read_line(line);
        if (status == ios_ok && !is_blank(line)) {
            const std::string_view text = trimmed(line);
            const auto full_line = trailer_columns_per_value * static_cast<std::size_t>(layout_.reference_values);
            if (text.size() >= full_line || !is_trailer_text(text))
                set_back();
        }
        return status == ios_ok && store().loaded_nspec < max_loaded_spectra;
    }

    // False when the reading ends.
    bool repair(const std::string& title, const std::string& offending)
    {
        if (set_back() != ios_ok)
            warn("Load_spectrum_file - backspace error");
        const std::string question = "Error reading spectrum file: " + name_ + carriage_return +
                                     "Expecting spectrum data reading the line:" + carriage_return + offending +
                                     carriage_return + carriage_return + "Shall I repair the spectrum?";
        if (!ask_yn(question)) {
            store().loaded_nspec = 0;
            return false;
        }
        store_spectrum(title);  // the offending line is read next, as the next title line
        return store().loaded_nspec < max_loaded_spectra;
    }

    // False when nothing is to be kept.
    bool read_spectra()
    {
        LoadedSpectra& spectra = store();
        std::string line;
        while (spectra.loaded_nspec < max_loaded_spectra) {
            int status = 0;
            do {
                status = read_line(line);
            } while (status == ios_ok && is_blank(line));
            if (status != ios_ok)
                return true;
            const std::string title = title_text(line);
            if (!within_work_bound(spectra.loaded_nspec + 1))
                return false;
            std::fill(spectra.spectrum_buffer.begin(), spectra.spectrum_buffer.end(), 0.0f);

            std::string offending;
            std::int64_t filled = 0;
            switch (read_counts(offending, filled)) {
            case CountsRead::complete:
                store_spectrum(title);
                if (!pass_line_after_counts())
                    return true;
                break;
            case CountsRead::end_of_file:
                warn("The last spectrum in the file is shorter (" + std::to_string(filled) + " channels)" +
                     carriage_return + "than the first (" + std::to_string(channels_) +
                     " channels) - it will be padded by 0'es)");
                store_spectrum(title);
                return true;
            case CountsRead::line_too_long:
                warn_line_too_long();
                return false;
            case CountsRead::bad_data:
                if (quiet_) {
                    // No question here, so nothing is kept; but the graph page is not left empty
                    // without a word.
                    warn_cannot_load("Expecting spectrum data reading the line:\r" + offending);
                    return false;
                }
                if (!repair(title, offending))
                    return true;
                break;
            }
        }
        return true;
    }

    // False when the store was emptied.
    bool convert()
    {
        if (!layout_.first_decimal || store().loaded_nspec == 0)
            return true;
        const std::string name = converted_file_name(name_);
        // A file is written only when the user wants it; without it the counts stay loaded as
        // read, decimals and all, under the file's own name.
        if (!ask_yn("The counts in the spectrum file " + in_quotes(name_) + " carry decimals." + carriage_return +
                    "Shall I write them as whole counts into" + carriage_return + name + "?"))
            return true;
        const std::string layout = !conversion_layout_.empty() && conversion_layout_.front() == '('
                                       ? conversion_layout_
                                       : fallback_integer_layout();
        if (const int status = write_converted_file(unit::write_files, name, layout); status != 0) {
            if (quiet_) {
                abandon();
                return false;
            }
            warn("Error converting input spectrum as: " + name + carriage_return + ios_reason(status));
            return true;
        }
        if (file_.size() >= name.size())
            assign_fixed(file_, name);
        else
            file_ = name;
        return true;
    }

    const int unit_;
    std::string& file_;
    std::int32_t& channel_count_;
    std::string& data_layout_;
    const bool quiet_;
    const std::string name_;

    std::string line2_;
    std::string line3_;
    bool line_cut_ = false;     // the line read last is longer than the characters read of it
    bool line2_cut_ = false;    // line 2 is; once the layout is chosen, only where it holds numbers
    bool line3_cut_ = false;
    bool counts_cut_ = false;   // a line the counting pass counted is
    DataLayout layout_;
    long long channels_ = 0;
    std::string conversion_layout_;   // the integer layout the counting pass last decided
    bool overflowed_ = false;
    std::vector<float> scratch_;
    std::vector<InRef> buffer_refs_;
};

} // namespace

void load_spectrum_file(int unit, std::string& file, std::int32_t& channel_count, std::string& data_layout, bool quiet)
{
    SpectrumFileReader(unit, file, channel_count, data_layout, quiet).run();
}

} // namespace vantrel
