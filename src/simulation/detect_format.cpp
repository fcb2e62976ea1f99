#include "simulation/detect_format.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace vantrel {
namespace {

// Widths of 100 columns or more do not make a usable fixed layout.
constexpr int widest_usable_field = 99;
// A single number is read in at least ten columns.
constexpr int narrowest_single_field = 10;

bool is_number_character(char ch)
{
    return (ch >= '0' && ch <= '9') || ch == '.' || ch == '-';
}

struct Field {
    int width = 0;   // separators before it plus its number characters
    int run = 0;     // its number characters
};

// A field of k common widths (k >= 2) is k touching counts when its number characters reach into
// every one of its k parts: only the first part can hold blanks.
bool is_touching_counts(const Field& field, int common)
{
    const int parts = field.width / common;
    return field.width % common == 0 && parts >= 2 && field.run > (parts - 1) * common;
}

// Separates counts that touch the field before them: such a field counts as width / common width
// fields, the common width being that of the narrowest field after the first. Other fields keep
// their widths.
std::vector<int> separate_touching_fields(const std::vector<Field>& fields, int common_width_hint)
{
    int common = 0;
    if (fields.size() >= 2) {
        common = fields[1].width;
        for (std::size_t i = 1; i < fields.size(); ++i)
            common = std::min(common, fields[i].width);
    } else if (fields.size() == 1) {
        common = common_width_hint;
    }
    if (common <= 0) {
        std::vector<int> widths;
        for (const Field& field : fields)
            widths.push_back(field.width);
        return widths;
    }
    std::vector<int> widths;
    for (const Field& field : fields) {
        if (is_touching_counts(field, common))
            widths.insert(widths.end(), static_cast<std::size_t>(field.width / common), common);
        else
            widths.push_back(field.width);
    }
    return widths;
}

std::string two_digits(int value)
{
    std::string text = std::to_string(value);
    if (text.size() < 2)
        text.insert(0, 1, '0');
    return text;
}

} // namespace

LineFormat detect_format(std::string_view line, int common_width_hint)
{
    LineFormat result;
    const std::size_t last = line.find_last_not_of(' ');
    const std::string_view text = last == std::string_view::npos ? std::string_view{} : line.substr(0, last + 1);

    std::vector<Field> fields;
    bool free_form = false;
    bool in_number = false;
    int running_width = 0;
    for (const char ch : text) {
        if (is_number_character(ch)) {
            if (!in_number) {
                fields.emplace_back();
                in_number = true;
            }
            ++running_width;
            fields.back().width = running_width;
            ++fields.back().run;
            if (ch == '.')
                result.has_decimal_point = true;
        } else if (ch == ' ' || ch == ',' || ch == '\t') {
            if (ch != ' ')
                free_form = true;
            if (!in_number) {
                ++running_width;
            } else {
                in_number = false;
                running_width = 1;
            }
        } else {
            return result;  // "?", no values, the integer layout left as it was
        }
    }

    result.value_count = static_cast<int>(fields.size());
    for (const Field& field : fields)
        result.field_widths.push_back(field.width);

    if (running_width > widest_usable_field)
        return result;

    if (free_form) {
        result.real_layout = std::string(layout_free_form);
        result.integer_layout = std::string(layout_free_form);
        return result;
    }

    const std::vector<int> widths = separate_touching_fields(fields, common_width_hint);
    if (widths.size() <= 1) {
        const std::string width = two_digits(std::max(running_width, narrowest_single_field));
        result.real_layout = "(f" + width + ".0)";
        result.integer_layout = result.has_decimal_point ? std::string(layout_not_numbers) : "(i" + width + ")";
        return result;
    }

    const int common = widths[1];
    const bool regular = std::all_of(widths.begin() + 1, widths.end(), [common](int w) { return w == common; });
    if (!regular) {
        if (result.has_decimal_point)
            result.integer_layout = std::string(layout_not_numbers);
        return result;
    }
    result.field_widths = widths;
    result.value_count = static_cast<int>(widths.size());

    const int first = widths.front();
    const std::string count = std::to_string(widths.size());
    const std::string rest = std::to_string(widths.size() - 1);
    const std::string first_text = std::to_string(first);
    const std::string common_text = std::to_string(common);
    if (first == common) {
        result.real_layout = "(" + count + "f" + common_text + ".0)";
        result.integer_layout = "(" + count + "i" + common_text + ")";
    } else {
        result.real_layout = "(f" + first_text + ".0," + rest + "f" + common_text + ".0)";
        result.integer_layout = "(i" + first_text + "," + rest + "i" + common_text + ")";
    }
    return result;
}

} // namespace vantrel
