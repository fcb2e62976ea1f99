/*
 * Writes and reads free-form records. write_free_form formats each value into its default field,
 * appends it to one string through grow, and passes the whole string to the sink as a single
 * record. read_free_form runs a FreeFormReader for one call. read fetches a first record and then,
 * for each target, asks next_value for the next value; next_value skips blanks across record
 * boundaries, handles r*value and r* repeats, reads a comma after a null-ending comma as a null,
 * and stops the read at a slash. assign then converts the text into the target's kind, and the
 * reader's record_, pos_ and after_value_ carry the position from one value to the next.
 */
#include "common/layout_free_form.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <variant>

#include "common/layout_number_format.h"
#include "common/layout_number_parse.h"

namespace vantrel::layout {
namespace {

// Field widths, significant digits and exponent digits used for each kind on output; the double
// width also sizes the reservation in write_free_form.
constexpr int integer_width_default = 12;
constexpr int single_width = 15, single_digits = 7, single_exponent = 2;
constexpr int double_width = 24, double_digits = 15, double_exponent = 3;

// Appends w characters to record and returns where they begin; the caller formats into them at
// once, before any later growth can move the string's storage.
char* grow(std::string& record, std::size_t w)
{
    const std::size_t at = record.size();
    record.resize(at + w);
    return record.data() + at;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
// An unquoted value ends at a blank, tab, comma or slash, so "3/" yields "3" and leaves the slash
// for the next call.
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }
bool is_quote(char c) { return c == '\'' || c == '"'; }

// One value of the input: its text (quotes removed) or a null that leaves its variable alone.
struct Value {
    std::string text;
    bool quoted = false;
    bool null = false;
};

class FreeFormReader {
public:
    explicit FreeFormReader(RecordSource& source) : source_(source) {}

    // Variables before a failing value keep what was assigned to them. Example: "3*7, 2" into four
    // integers gives 7 to the first by parsing, 7 to the next two by copy_number, and 2 to the
    // fourth.
    int read(std::span<const InRef> targets)
    {
        if (const int status = source_.next_record(record_); status != ios_ok)
            return status;
        Value value;
        long long repeats_left = 0;
        // The first variable a repeated value went into: the next ones of its kind take a copy
        // of what it holds, so that "65536*0" is read once, not 65536 times.
        const InRef* repeated = nullptr;
        for (const InRef& target : targets) {
            // A new value is taken only once the repeat count of the previous one is used up.
            if (repeats_left == 0) {
                bool end = false;
                if (const int status = next_value(value, repeats_left, end); status != ios_ok)
                    return status;
                if (end)
                    return ios_ok;   // a slash: the remaining variables keep their values
                repeated = nullptr;
            }
            --repeats_left;
            // A null still uses up one repetition, so "2*" leaves two variables untouched.
            if (value.null)
                continue;
            // A text target or a change of kind makes copy_number fail, and the value is then
            // parsed again by assign.
            if (repeated != nullptr && copy_number(*repeated, target))
                continue;
            if (const int status = assign(value, target); status != ios_ok)
                return status;
            repeated = &target;
        }
        return ios_ok;
    }

private:
    // Moves to the next character that is not a blank, reading on into the following records.
    int skip_blanks()
    {
        for (;;) {
            while (pos_ < record_.size() && is_blank(record_[pos_]))
                ++pos_;
            if (pos_ < record_.size())
                return ios_ok;
            // The record end separates values like a blank; when the source runs out, its status
            // is returned.
            if (const int status = source_.next_record(record_); status != ios_ok)
                return status;
            pos_ = 0;
        }
    }

    int next_value(Value& value, long long& repeats, bool& end)
    {
        if (const int status = skip_blanks(); status != ios_ok)
            return status;
        // The comma that follows the previous value, blanks around it, is one separator.
        if (after_value_ && record_[pos_] == ',') {
            ++pos_;
            if (const int status = skip_blanks(); status != ios_ok)
                return status;
        }
        // after_value_ is cleared only after a null comma, so in "1,,2" the first comma is a
        // separator and the second is a null, giving 1, null, 2.
        after_value_ = true;
        // Cleared so that the text or flags of the previous value do not carry over.
        value = Value{};
        repeats = 1;
        const char c = record_[pos_];
        // The slash is not consumed; read returns on it, and the next read builds a new reader
        // that starts at a new record.
        if (c == '/') {
            end = true;
            return ios_ok;
        }
        if (c == ',') {
            value.null = true;   // two separating commas in a row: this variable is left alone
            after_value_ = false;
            ++pos_;
            return ios_ok;
        }
        // r*value, or r* alone for r nulls
        std::size_t i = pos_;
        long long count = 0;
        while (i < record_.size() && record_[i] >= '0' && record_[i] <= '9') {
            // The count is capped at one billion so that a long run of digits cannot overflow.
            count = std::min<long long>(count * 10 + (record_[i] - '0'), 1'000'000'000);
            ++i;
        }
        // Digits count as a repeat only when a star follows at once; otherwise pos_ is unchanged
        // and "12" is read as the value itself.
        if (i > pos_ && i < record_.size() && record_[i] == '*') {
            if (count == 0)
                return ios_bad_value;
            repeats = count;
            pos_ = i + 1;
            // A star followed by a separator or the record end means count nulls.
            if (pos_ >= record_.size() || ends_value(record_[pos_])) {
                value.null = true;
                return ios_ok;
            }
        }
        if (is_quote(record_[pos_]))
            take_quoted(value);
        else
            take_unquoted(value);
        return ios_ok;
    }

    // A quoted text: a doubled quote stands for one; the record end closes an unfinished one.
    void take_quoted(Value& value)
    {
        const char quote = record_[pos_++];
        value.quoted = true;
        while (pos_ < record_.size()) {
            const char c = record_[pos_++];
            if (c == quote) {
                if (pos_ < record_.size() && record_[pos_] == quote) {
                    value.text.push_back(quote);
                    ++pos_;
                    continue;
                }
                return;
            }
            value.text.push_back(c);
        }
    }

    void take_unquoted(Value& value)
    {
        const std::size_t start = pos_;
        while (pos_ < record_.size() && !ends_value(record_[pos_]))
            ++pos_;
        value.text.assign(record_, start, pos_ - start);
    }

    // Copies a number or logical read into `from` into a variable of the same kind; false for
    // another kind or a text, whose length is its own.
    static bool copy_number(const InRef& from, const InRef& to)
    {
        if (from.target.index() != to.target.index())
            return false;
        return std::visit(
            [&](auto* source) {
                using Target = std::remove_pointer_t<decltype(source)>;
                if constexpr (std::is_same_v<Target, std::string>) {
                    return false;
                } else {
                    *std::get<Target*>(to.target) = *source;
                    return true;
                }
            },
            from.target);
    }

    static int assign(const Value& value, const InRef& target)
    {
        const std::string_view text = value.text;
        if (auto* const* s = std::get_if<std::string*>(&target.target)) {
            std::string& out = **s;
            // The text goes into the existing length of the variable, cut or padded with blanks:
            // "ab" into four characters gives "ab  ".
            const std::size_t copied = std::min(out.size(), text.size());
            std::copy_n(text.begin(), copied, out.begin());
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(copied), out.end(), ' ');
            return ios_ok;
        }
        if (value.quoted)
            return ios_bad_value;
        bool ok = false;
        if (auto* const* i = std::get_if<std::int32_t*>(&target.target))
            ok = parse_integer_field(text, **i);
        else if (auto* const* f = std::get_if<float*>(&target.target))
            ok = parse_real_field(text, 0, **f);
        else if (auto* const* d = std::get_if<double*>(&target.target))
            ok = parse_real_field(text, 0, **d);
        else if (auto* const* b = std::get_if<bool*>(&target.target))
            ok = parse_logical_field(text, **b);
        return ok ? ios_ok : ios_bad_value;
    }

    RecordSource& source_;
    std::string record_;
    std::size_t pos_ = 0;
    bool after_value_ = false;
};

} // namespace

int write_free_form(RecordSink& sink, std::span<const OutValue> values)
{
    std::string record;
    record.reserve(values.size() * double_width + 1);
    for (const OutValue& value : values) {
        const auto& v = value.value;
        if (const auto* i = std::get_if<std::int32_t>(&v)) {
            format_integer(grow(record, integer_width_default), integer_width_default, -1, *i);
        } else if (const auto* f = std::get_if<float>(&v)) {
            format_general(grow(record, single_width), single_width, single_digits, single_exponent,
                           static_cast<double>(*f));
        } else if (const auto* d = std::get_if<double>(&v)) {
            format_general(grow(record, double_width), double_width, double_digits, double_exponent, *d);
        } else if (const auto* b = std::get_if<bool>(&v)) {
            record.append(*b ? " T" : " F");
        } else if (const auto* t = std::get_if<std::string_view>(&v)) {
            if (record.empty())
                record.push_back(' ');
            record.append(*t);
        }
    }
    return sink.put_record(record);
}

int read_free_form(RecordSource& source, std::span<const InRef> targets)
{
    // Each call builds a fresh reader, so reading starts at a new record with no pending
    // separator.
    return FreeFormReader(source).read(targets);
}

} // namespace vantrel::layout
