/*
 * Turns lists of values into records and records back into values by a layout string. A layout
 * whose only non-blank character is an asterisk goes to the free-form routines; any other is
 * parsed through layout::cached_layout and walked item by item with a LayoutCursor. Data items
 * take the next value or target, while the other items move the column or end a record. When the
 * cursor runs out of items with values still left, the record is put (or the next one fetched) and
 * the cursor reverts. OutRecord builds the written record with blank gaps, and InRecord reads
 * columns past its end as blanks; write_text and read_text run the same walks over a single text
 * value through TextSink and TextSource.
 */
#include "common/record_layout.h"

#include <algorithm>
#include <string>
#include <variant>

#include "common/layout_cursor.h"
#include "common/layout_free_form.h"
#include "common/layout_number_format.h"
#include "common/layout_number_parse.h"
#include "common/layout_parser.h"

namespace vantrel {
namespace {

using layout::Item;
using layout::Op;

// Records longer than this come only from a broken layout (huge widths or repeats).
constexpr std::size_t longest_record = std::size_t{1} << 24;

// True only when the layout's sole character other than blanks and tabs is '*': " * " is free
// form, while "**" and an all-blank layout are not.
bool is_free_form(std::string_view layout)
{
    const auto first = layout.find_first_not_of(" \t");
    const auto last = layout.find_last_not_of(" \t");
    return first != std::string_view::npos && first == last && layout[first] == '*';
}

// An item with no exponent width gives layout::no_exponent_digits to the formatters; otherwise its
// own e.
int exponent_digits(const Item& item) { return item.e == layout::absent ? layout::no_exponent_digits : item.e; }

// The record being written: a field may land anywhere after a T, and a gap is blank.
class OutRecord {
public:
    OutRecord() { text_.reserve(256); }
    // Grows the text with blanks up to pos_ + w, so a field placed past the end after a column
    // move leaves a blank gap, and returns the w columns at pos_, moving past them. It returns
    // null when the field would end past longest_record; the pointer lasts only until the next
    // resize.
    char* field(std::size_t w)
    {
        if (pos_ + w > longest_record)
            return nullptr;
        if (text_.size() < pos_ + w)
            text_.resize(pos_ + w, ' ');
        char* at = text_.data() + pos_;
        pos_ += w;
        return at;
    }
    // The field of w columns just taken, taken again in the fewest columns that hold a number of
    // `length` characters, right-aligned behind one blank when it would touch the character before.
    char* refield(std::size_t w, std::size_t length)
    {
        // Steps back to the start of the field just taken, so the new, narrower or wider field
        // begins at the same column. Example: after "X=" an 11-character number touches '=', so it
        // takes 12 columns, a blank followed by the number.
        pos_ -= w;
        const bool touches = pos_ > 0 && pos_ <= text_.size() && text_[pos_ - 1] != ' ';
        const std::size_t width = length + (touches ? 1 : 0);
        char* at = field(width);
        if (at && touches)
            *at++ = ' ';
        return at;
    }
    // The column may lie past the current text; nothing is written until the next field fills the
    // gap with blanks. pos_ is set even when false is returned.
    bool move_to(std::size_t column)
    {
        pos_ = column;
        return pos_ <= longest_record;
    }
    std::size_t pos() const { return pos_; }
    std::string_view text() const { return text_; }
    // Starts the next record at column 0 with nothing written.
    void clear()
    {
        text_.clear();
        pos_ = 0;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

// Without a width the whole text is written. With a width w, a longer text keeps its first w
// characters and a shorter one is right-aligned behind blanks: w=5 with "ab" gives "   ab".
int put_text(OutRecord& record, int w, std::string_view text)
{
    if (w == layout::absent) {
        char* out = record.field(text.size());
        if (!out)
            return ios_bad_layout;
        std::copy(text.begin(), text.end(), out);
        return ios_ok;
    }
    char* out = record.field(static_cast<std::size_t>(w));
    if (!out)
        return ios_bad_layout;
    const auto width = static_cast<std::size_t>(w);
    if (text.size() >= width) {
        std::copy_n(text.begin(), width, out);
    } else {
        std::fill_n(out, width - text.size(), ' ');
        std::copy(text.begin(), text.end(), out + (width - text.size()));
    }
    return ios_ok;
}

// The logical value is right-aligned as a single T or F behind w-1 blanks.
int put_logical(OutRecord& record, int w, bool value)
{
    char* out = record.field(static_cast<std::size_t>(w));
    if (!out)
        return ios_bad_layout;
    std::fill_n(out, w - 1, ' ');
    out[w - 1] = value ? 'T' : 'F';
    return ios_ok;
}

// A field the number is formatted into by format(out, width). Where the overflow mode widens and
// the number fills its w columns with asterisks, the field is given back and taken anew in the
// fewest columns that hold the number, found by formatting it once more wide enough for any value.
template <typename Format>
int put_number(OutRecord& record, int w, int d, Overflow overflow, Format format)
{
    // The first column decides overflow: a formatter that cannot fit the number fills the field
    // with asterisks. With Overflow::asterisks, or a zero width, these stay. Example with
    // widening: w=3 and the value 12345 first give "***"; the second formatting, 330 columns wide,
    // gives "12345", and the field is retaken in 5 columns (6 when it would touch the character
    // before).
    char* out = record.field(static_cast<std::size_t>(w));
    if (!out)
        return ios_bad_layout;
    format(out, w);
    if (overflow == Overflow::asterisks || w == 0 || out[0] != '*')
        return ios_ok;
    // A 32-bit integer with its minimum digits, or any double with d digits after its point.
    const int widest = 330 + std::max(d, 0);
    std::string whole(static_cast<std::size_t>(widest), ' ');
    format(whole.data(), widest);
    const std::size_t first = whole.find_first_not_of(' ');
    if (first == std::string::npos || whole[first] == '*')
        return ios_ok;   // no width holds it (an exponent beyond its digits): the asterisks stay
    const std::string_view number = std::string_view(whole).substr(first);
    out = record.refield(static_cast<std::size_t>(w), number.size());
    if (!out)
        return ios_bad_layout;
    std::copy(number.begin(), number.end(), out);
    return ios_ok;
}

int put_integer(OutRecord& record, int w, int m, std::int32_t value, Overflow overflow)
{
    // A zero width is replaced by the width layout::integer_width finds for m and the value; m is
    // passed on as d, so widening leaves room for m digits.
    const int width = w == 0 ? layout::integer_width(m, value) : w;
    return put_number(record, width, m, overflow,
                      [m, value](char* out, int columns) { layout::format_integer(out, columns, m, value); });
}

int put_real(OutRecord& record, const Item& item, double value, Overflow overflow)
{
    return put_number(record, item.w, item.d, overflow, [&item, value](char* out, int columns) {
        switch (item.op) {
        case Op::fixed:
            layout::format_fixed(out, columns, item.d, value);
            break;
        case Op::scientific:
            layout::format_scientific(out, columns, item.d, exponent_digits(item), value);
            break;
        default:
            layout::format_general(out, columns, item.d, exponent_digits(item), value);
            break;
        }
    });
}

// Each item takes only its own kinds of value; a mismatch returns ios_wrong_kind before any
// columns are taken. A hex field is written in exactly item.w columns and never widened.
int write_value(OutRecord& record, const Item& item, const OutValue& value, Overflow overflow)
{
    const auto& v = value.value;
    switch (item.op) {
    case Op::integer:
        if (const auto* i = std::get_if<std::int32_t>(&v))
            return put_integer(record, item.w, item.d, *i, overflow);
        return ios_wrong_kind;
    case Op::hex:
        if (const auto* i = std::get_if<std::int32_t>(&v)) {
            char* out = record.field(static_cast<std::size_t>(item.w));
            if (!out)
                return ios_bad_layout;
            layout::format_hex(out, item.w, item.d, *i);
            return ios_ok;
        }
        return ios_wrong_kind;
    case Op::fixed:
    case Op::scientific:
    case Op::general:
        if (const auto* f = std::get_if<float>(&v))
            return put_real(record, item, static_cast<double>(*f), overflow);   // exact widening
        if (const auto* d = std::get_if<double>(&v))
            return put_real(record, item, *d, overflow);
        if (item.op == Op::general) {
            // The general item takes any kind, each in its own form of the same width.
            if (const auto* i = std::get_if<std::int32_t>(&v))
                return put_integer(record, item.w, layout::absent, *i, overflow);
            if (const auto* b = std::get_if<bool>(&v))
                return put_logical(record, item.w, *b);
            if (const auto* t = std::get_if<std::string_view>(&v))
                return put_text(record, item.w, *t);
        }
        return ios_wrong_kind;
    case Op::logical:
        if (const auto* b = std::get_if<bool>(&v))
            return put_logical(record, item.w, *b);
        return ios_wrong_kind;
    case Op::text:
        if (const auto* t = std::get_if<std::string_view>(&v))
            return put_text(record, item.w, *t);
        return ios_wrong_kind;
    default:
        return ios_bad_layout;   // Q has no output form
    }
}

// The record being read; columns past its end read as blanks.
struct InRecord {
    std::string text;
    std::size_t pos = 0;

    // A numeric or logical field: a comma inside it ends it early.
    std::string_view numeric_field(int w)
    {
        // Start and end are clamped to the text, so columns past the record's end give a short or
        // empty field. A comma ends the field and the next one starts just after it; otherwise pos
        // moves on by w, even beyond the text. Example: "12,345" read at 0 with w=5 gives "12",
        // and the next field starts at column 3.
        const std::size_t start = std::min(pos, text.size());
        const std::size_t end = std::min(pos + static_cast<std::size_t>(w), text.size());
        std::string_view field(text.data() + start, end - start);
        if (const auto comma = field.find(','); comma != std::string_view::npos) {
            field = field.substr(0, comma);
            pos = start + comma + 1;
        } else {
            pos += static_cast<std::size_t>(w);
        }
        return field;
    }
};

// w characters into a fixed-length text: a shorter variable takes the last ones, a longer one
// is blank-padded.
void take_text(InRecord& record, std::size_t w, std::string& target)
{
    // The target's length never changes. Example: w=5 into a 3-character target over "abcde" skips
    // 2 and gives "cde"; w=2 into a 4-character target over "ab" gives "ab  ". Columns past the
    // record read as blanks.
    const std::size_t n = target.size();
    const std::size_t skip = w > n ? w - n : 0;
    const std::size_t take = w > n ? n : w;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t column = record.pos + skip + i;
        target[i] = (i < take && column < record.text.size()) ? record.text[column] : ' ';
    }
    record.pos += w;
}

int read_integer(InRecord& record, int w, std::int32_t& target)
{
    // The integer parser sees at most w columns, cut short at a comma; a field it refuses gives
    // ios_bad_value.
    if (w == 0)
        return ios_bad_layout;   // I0 has no input form
    return layout::parse_integer_field(record.numeric_field(w), target) ? ios_ok : ios_bad_value;
}

int read_logical(InRecord& record, int w, bool& target)
{
    return layout::parse_logical_field(record.numeric_field(w), target) ? ios_ok : ios_bad_value;
}

int read_value(InRecord& record, const Item& item, const InRef& ref)
{
    const auto& t = ref.target;
    switch (item.op) {
    case Op::integer:
        if (auto* const* i = std::get_if<std::int32_t*>(&t))
            return read_integer(record, item.w, **i);
        return ios_wrong_kind;
    case Op::fixed:
    case Op::scientific:
    case Op::general:
        if (auto* const* f = std::get_if<float*>(&t))
            return layout::parse_real_field(record.numeric_field(item.w), item.d, **f) ? ios_ok : ios_bad_value;
        if (auto* const* d = std::get_if<double*>(&t))
            return layout::parse_real_field(record.numeric_field(item.w), item.d, **d) ? ios_ok : ios_bad_value;
        if (item.op == Op::general) {
            if (auto* const* i = std::get_if<std::int32_t*>(&t))
                return read_integer(record, item.w, **i);
            if (auto* const* b = std::get_if<bool*>(&t))
                return read_logical(record, item.w, **b);
            if (auto* const* s = std::get_if<std::string*>(&t)) {
                take_text(record, static_cast<std::size_t>(item.w), **s);
                return ios_ok;
            }
        }
        return ios_wrong_kind;
    case Op::logical:
        if (auto* const* b = std::get_if<bool*>(&t))
            return read_logical(record, item.w, **b);
        return ios_wrong_kind;
    case Op::text:
        if (auto* const* s = std::get_if<std::string*>(&t)) {
            // A text item without a width takes as many columns as the target holds.
            const std::size_t w = item.w == layout::absent ? (*s)->size() : static_cast<std::size_t>(item.w);
            take_text(record, w, **s);
            return ios_ok;
        }
        return ios_wrong_kind;
    case Op::chars_left:
        // The count of columns from the position to the record's end, 0 when a column move has
        // gone past it; no columns are consumed.
        if (auto* const* i = std::get_if<std::int32_t*>(&t)) {
            const std::size_t left = record.text.size() > record.pos ? record.text.size() - record.pos : 0;
            **i = static_cast<std::int32_t>(left);
            return ios_ok;
        }
        return ios_wrong_kind;
    default:
        return ios_bad_layout;   // Z has no input form
    }
}

// A text value as a source of exactly one record.
class TextSource final : public RecordSource {
public:
    explicit TextSource(std::string_view text) : text_(text) {}
    // Only the first call gives the text; every later call returns ios_end_of_file, so a layout
    // that needs a second record fails with that status.
    int next_record(std::string& record) override
    {
        if (used_)
            return ios_end_of_file;
        used_ = true;
        record.assign(text_);
        return ios_ok;
    }

private:
    std::string_view text_;
    bool used_ = false;
};

// A text value as the one record a write may fill, blank-padded to its length.
class TextSink final : public RecordSink {
public:
    explicit TextSink(std::string& text) : text_(text) {}
    // The record is copied into the text's fixed length and the rest is blanked. A longer record
    // is cut and reports ios_record_overflow, and any second record reports it without touching
    // the text.
    int put_record(std::string_view record) override
    {
        if (used_)
            return ios_record_overflow;
        used_ = true;
        const std::size_t n = text_.size();
        const std::size_t copied = std::min(n, record.size());
        std::copy_n(record.begin(), copied, text_.begin());
        std::fill(text_.begin() + static_cast<std::ptrdiff_t>(copied), text_.end(), ' ');
        return record.size() > n ? ios_record_overflow : ios_ok;
    }

private:
    std::string& text_;
    bool used_ = false;
};

} // namespace

int write_layout(RecordSink& sink, std::string_view layout, std::span<const OutValue> values, Overflow overflow)
{
    if (is_free_form(layout))
        return layout::write_free_form(sink, values);
    const layout::ParsedLayout* parsed = layout::cached_layout(layout);
    if (!parsed)
        return ios_bad_layout;
    layout::LayoutCursor cursor(*parsed);
    OutRecord record;
    // The index of the next value; values are taken strictly in order, one per data item.
    std::size_t next = 0;
    bool took_values = false;
    for (;;) {
        // A null item ends one pass through the layout, or signals a layout the cursor could not
        // follow (broken).
        const Item* item = cursor.next();
        if (!item) {
            if (cursor.broken())
                return ios_bad_layout;
            // With every value written, the loop leaves, and the record built so far is put once,
            // at the end.
            if (next == values.size())
                break;
            // A pass that took no value would go round without end: the layout is broken.
            if (!took_values)
                return ios_bad_layout;
            // Values remain after a full pass: the record is finished and the cursor goes back to
            // where the layout repeats from.
            if (const int status = sink.put_record(record.text()); status != ios_ok)
                return status;
            record.clear();
            cursor.revert();
            took_values = false;
            continue;
        }
        if (layout::is_data(item->op)) {
            // Running out of values at a data item stops the walk there, so literals and moves
            // after the last value are not written.
            if (next == values.size())
                break;
            if (const int status = write_value(record, *item, values[next++], overflow); status != ios_ok)
                return status;
            took_values = true;
            continue;
        }
        switch (item->op) {
        case Op::literal: {
            // The literal's characters are kept in the parsed layout's literal store, starting at
            // item->partner.
            const std::string_view text(parsed->literals.data() + item->partner, static_cast<std::size_t>(item->length));
            if (const int status = put_text(record, layout::absent, text); status != ios_ok)
                return status;
            break;
        }
        case Op::column:
            // Columns in the layout count from 1, so column 1 is offset 0.
            if (!record.move_to(static_cast<std::size_t>(item->w - 1)))
                return ios_bad_layout;
            break;
        case Op::right:
            if (!record.move_to(record.pos() + static_cast<std::size_t>(item->w)))
                return ios_bad_layout;
            break;
        case Op::slash:
            if (const int status = sink.put_record(record.text()); status != ios_ok)
                return status;
            record.clear();
            break;
        default:
            return ios_bad_layout;
        }
    }
    // This put always happens, so a call with no values still writes one record holding whatever
    // literals came before the first data item.
    return sink.put_record(record.text());
}

int read_layout(RecordSource& source, std::string_view layout, std::span<const InRef> targets)
{
    if (is_free_form(layout))
        return layout::read_free_form(source, targets);
    const layout::ParsedLayout* parsed = layout::cached_layout(layout);
    if (!parsed)
        return ios_bad_layout;
    layout::LayoutCursor cursor(*parsed);
    InRecord record;
    // The first record is read before any item, so an empty source returns its status even when
    // there are no targets.
    if (const int status = source.next_record(record.text); status != ios_ok)
        return status;
    std::size_t next = 0;
    bool took_values = false;
    for (;;) {
        const Item* item = cursor.next();
        if (!item) {
            if (cursor.broken())
                return ios_bad_layout;
            // Every target filled: the rest of the record and of the layout are ignored.
            if (next == targets.size())
                return ios_ok;
            if (!took_values)
                return ios_bad_layout;
            // Targets remain after a full pass: the layout repeats on the next record, read from
            // its first column.
            cursor.revert();
            took_values = false;
            if (const int status = source.next_record(record.text); status != ios_ok)
                return status;
            record.pos = 0;
            continue;
        }
        if (layout::is_data(item->op)) {
            if (next == targets.size())
                return ios_ok;
            if (const int status = read_value(record, *item, targets[next++]); status != ios_ok)
                return status;
            took_values = true;
            continue;
        }
        switch (item->op) {
        case Op::column:
            // The column may lie past the record's end; the fields read there are blank or empty.
            record.pos = static_cast<std::size_t>(item->w - 1);
            break;
        case Op::right:
            record.pos += static_cast<std::size_t>(item->w);
            break;
        // A slash moves on to the next record; running out of records returns the source's
        // end-of-file status with the targets read so far already set.
        case Op::slash:
            if (const int status = source.next_record(record.text); status != ios_ok)
                return status;
            record.pos = 0;
            break;
        default:
            return ios_bad_layout;   // a quoted text has no input form
        }
    }
}

// The text keeps its length: the record is blank-padded or cut to fit, and a second record reports
// ios_record_overflow.
int write_text(std::string& text, std::string_view layout, std::span<const OutValue> values, Overflow overflow)
{
    TextSink sink(text);
    return write_layout(sink, layout, values, overflow);
}

// The text is the only record, so a layout that needs more records returns ios_end_of_file.
int read_text(std::string_view text, std::string_view layout, std::span<const InRef> targets)
{
    TextSource source(text);
    return read_layout(source, layout, targets);
}

} // namespace vantrel
