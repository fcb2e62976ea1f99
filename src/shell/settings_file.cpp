#include "shell/settings_file.h"

#include "common/file_units.h"
#include "common/staged_files.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/skipped_lines.h"
#include "simulation/current_dataset.h"
#include "simulation/run_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vantrel::shell {
namespace {

constexpr std::size_t line_length = 300;
constexpr std::size_t fontname_length = 32;
constexpr std::size_t fontsize_length = 6;
constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";
constexpr std::string_view default_font = "Courier New";
constexpr std::string_view default_fontsize = "10";
constexpr float default_margin = 2.0f;

bool names_existing_file(std::string_view name)
{
    return !is_blank(name) && file_exists(trimmed(name));
}

// The text cut or blank-padded to a field of the length. CRs among the blanks that end it are
// blanks too: a run of CRs before the LF is the line end, so a value written back with one at
// its end would not read back.
std::string field_text(std::string_view text, std::size_t length)
{
    text = text.substr(0, std::min(text.size(), length));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    return padded(text, length);
}

// One line of the file, cut into what the key table looks at.
struct SettingsLine {
    std::string text;                // 300 characters
    std::string_view plain_key;      // up to and including the first "="
    std::string_view indexed_key;    // before the index, its "]" and the "="; empty when too short
    char index = ' ';
    std::string_view value;          // after the first "=", to the end of the line
};

class Reader {
public:
    SettingsRead result;
    SkippedLines wrong_lines;   // reported once, when the file has been read

    void line(std::string_view record)
    {
        SettingsLine l;
        // What "(A)" reads into a text of 300 characters, without the record engine's work for
        // every line of a file that may hold many. A NUL and everything after it are blanks.
        record = record.substr(0, std::min(record.size(), line_length));
        l.text = field_text(record.substr(0, record.find('\0')), line_length);
        const std::size_t equals = l.text.find('=');
        if (l.text.front() == '[')
            return;   // a section header: sections carry no meaning
        if (equals == std::string::npos) {
            if (!is_blank(l.text))
                wrong("Wrong ini-line: ", l);
            return;
        }
        const std::string_view text = l.text;
        l.plain_key = text.substr(0, equals + 1);
        if (equals >= 2) {
            l.indexed_key = text.substr(0, equals - 2);
            l.index = text[equals - 2];
        }
        l.value = text.substr(equals + 1);
        if (!act(l))
            wrong("Wrong ini-parameter: ", l);
    }

private:
    void wrong(std::string_view why, const SettingsLine& l)
    {
        const std::string message = std::string(why) + std::string(trimmed(l.text));
        wrong_lines.add(message, message);
    }

    // A size the pages cannot show (none at all, a label too small to read, labels that leave
    // the graph no plot) is the default size, and the line counts as a wrong one.
    void assign_font_size(std::string& field, const SettingsLine& l)
    {
        assign_font_text(field, l.value, fontsize_length, default_fontsize);
        if (!shown_font_size(field)) {
            field = padded(default_fontsize, fontsize_length);
            wrong("Illegal fontsize: ", l);
        }
    }

    // False for a line that matches no key, or an indexed key whose index is not 1 to 8.
    bool act(const SettingsLine& l)
    {
        ProgramSettings& settings = program_settings();
        PageSetup& page = page_setup();
        const std::string_view key = l.plain_key;

        if (l.indexed_key == "Project[")
            return true;
        if (key == "Start_empty=") {
            read_text(l.value, "(L)", {settings.lstart_empty});
            result.start_empty_read = true;
            return true;
        }
        if (key == "Font=") {
            assign_font_text(page.report_fontname, l.value, fontname_length, default_font);
            return true;
        }
        if (key == "Fontsize=") {
            assign_font_size(page.report_fontsize, l);
            return true;
        }
        if (key == "GraphicsFont=") {
            assign_font_text(page.graph_fontname, l.value, fontname_length, default_font);
            return true;
        }
        if (key == "GraphicsFontsize=") {
            assign_font_size(page.graph_fontsize, l);
            return true;
        }
        if (float* margin = margin_of(page, key)) {
            if (read_text(l.value, "(F10.0)", {*margin}) != 0)
                *margin = default_margin;
            return true;
        }
        if (key == "Linear=") {
            read_text(l.value, "(L)", {settings.llinear});
            result.linear_read = true;
            return true;
        }
        if (l.indexed_key == "Simulation[") {
            std::string* entry = recent_entry(settings.recent_sim, l.index);
            if (!entry)
                return false;
            *entry = field_text(l.value, name_length);
            if (!names_existing_file(*entry))
                *entry = ProgramSettings::blank_name();
            return true;
        }
        if (key == "Dorvesk_file=" || key == "Simulation=") {
            last_parameter_file(l.value);
            return true;
        }
        if (key == "Next spectrum number=") {
            read_text(l.value, "(I10)", {current_dataset().nextnr});
            return true;
        }
        if (l.indexed_key == "SpectrumList[") {
            std::string* entry = recent_entry(settings.recent_vtl, l.index);
            if (!entry)
                return false;
            *entry = field_text(l.value, name_length);
            return true;
        }
        if (key == "SpectrumList=") {
            settings.speclist_file = field_text(l.value, name_length);
            if (is_blank(settings.speclist_file))
                settings.speclist_file = settings.recent_vtl[0];
            if (!names_existing_file(settings.speclist_file)) {
                settings.speclist_file = ProgramSettings::blank_name();
                settings.recent_vtl[0] = ProgramSettings::blank_name();
            }
            return true;
        }
        if (key == "Window=") {
            // A line that does not hold six integers leaves the window where it is.
            if (std::optional<WindowPlacement> window = read_window(l.value))
                result.window = window;
            return true;
        }
        return false;
    }

    static void assign_font_text(std::string& field, std::string_view value, std::size_t length,
                                 std::string_view if_blank)
    {
        field = field_text(value, length);
        if (is_blank(field))
            field = padded(if_blank, length);
    }

    static float* margin_of(PageSetup& page, std::string_view key)
    {
        if (key == "Left margin=")
            return &page.margin_left;
        if (key == "Right margin=")
            return &page.margin_right;
        if (key == "Top margin=")
            return &page.margin_top;
        if (key == "Bottom margin=")
            return &page.margin_bottom;
        return nullptr;
    }

    // The entry of a list of 8 for a one-digit index; null for any other index.
    static std::string* recent_entry(RecentList& list, char index)
    {
        std::int32_t k = 0;
        if (read_text(std::string_view(&index, 1), "(I1)", {k}) != 0 || k < 1 || k > recent_count)
            return nullptr;
        return &list[static_cast<std::size_t>(k - 1)];
    }

    // The parameter file named last, which becomes the start file when it still exists; else
    // the most recent file, when that exists.
    static void last_parameter_file(std::string_view value)
    {
        ProgramSettings& settings = program_settings();
        std::string& sim_file = run_files().sim_file;
        sim_file = field_text(value, name_length);
        if (!names_existing_file(sim_file))
            sim_file = ProgramSettings::blank_name();
        if (sim_file.front() == ' ')
            sim_file = settings.recent_sim[0];
        if (names_existing_file(sim_file)) {
            if (is_blank(settings.start_file))
                settings.start_file = sim_file;
        } else {
            sim_file = ProgramSettings::blank_name();
            settings.recent_sim[0] = ProgramSettings::blank_name();
        }
    }

    // Six integers, each an I10 field ended by a comma (the sixth may end the line). Each field
    // is read on its own: read as one record of six, a value of ten characters, as the writer may
    // put it before its comma, would take that comma for an empty field and shift the rest.
    static std::optional<WindowPlacement> read_window(std::string_view value)
    {
        constexpr std::size_t field_width = 10;
        WindowPlacement w;
        std::string_view rest = trimmed_both(value);
        int field = 0;
        for (std::int32_t* target : {&w.left, &w.right, &w.top, &w.bottom, &w.flags, &w.show_command}) {
            const std::size_t comma = rest.find(',');
            const std::string_view piece = rest.substr(0, comma);
            if (is_blank(piece) || piece.size() > field_width || read_text(piece, "(I10)", {*target}) != 0)
                return std::nullopt;
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            if (comma == std::string_view::npos && field < 5)
                return std::nullopt;
            ++field;
        }
        return w;
    }
};

std::string failure_text(std::string_view path, std::string_view reason)
{
    std::string text = "Unable to save the setup in ";
    text += trimmed(path);
    text += '\r';
    text += reason;
    return text;
}

// The reader takes at most ten characters a value: a place further off than -999999999 (on no
// screen anyway) is written at that bound, so every record written reads back.
WindowPlacement readable_placement(WindowPlacement w)
{
    constexpr std::int32_t lowest_readable = -999'999'999;
    for (std::int32_t* value : {&w.left, &w.right, &w.top, &w.bottom, &w.flags, &w.show_command})
        *value = std::max(*value, lowest_readable);
    return w;
}

// Writes records until one fails; that failure is the status.
class RecordWriter {
public:
    explicit RecordWriter(int unit) : unit_(unit) {}
    void put(std::string_view layout, std::initializer_list<OutValue> values)
    {
        if (status_ == 0)
            status_ = write_unit(unit_, layout, values);
    }
    int status() const { return status_; }

private:
    int unit_;
    int status_ = 0;
};

void write_fonts_and_margins(RecordWriter& out, const PageSetup& page)
{
    out.put("(2A)", {"Font=", trimmed(page.report_fontname)});
    out.put("(2A)", {"Fontsize=", trimmed(page.report_fontsize)});
    out.put("(2A)", {"GraphicsFont=", trimmed(page.graph_fontname)});
    out.put("(2A)", {"GraphicsFontsize=", trimmed(page.graph_fontsize)});
    out.put("(A,F6.2)", {"Left margin=", page.margin_left});
    out.put("(A,F6.2)", {"Right margin=", page.margin_right});
    out.put("(A,F6.2)", {"Top margin=", page.margin_top});
    out.put("(A,F6.2)", {"Bottom margin=", page.margin_bottom});
}

// The records in the file's order; the first failure ends the writing and is returned.
int write_records(int unit, const SettingsSnapshot& s)
{
    RecordWriter out(unit);
    out.put("(A)", {"[Vantrel]"});
    out.put("(A)", {"[Simulation]"});
    for (int k = 1; k <= recent_count; ++k) {
        std::string digit(1, ' ');
        write_text(digit, "(I1)", {k});
        out.put("(9A)", {"Simulation[", digit, "]=", trimmed(s.recent_sim[static_cast<std::size_t>(k - 1)])});
    }
    out.put("(2A)", {"Simulation=", trimmed(s.sim_file)});
    out.put("(A,I0)", {"Next spectrum number=", s.nextnr});
    out.put("(A,L)", {"Start_empty=", s.start_empty});
    write_fonts_and_margins(out, s.page);
    out.put("(A)", {"[Program]"});
    const WindowPlacement w = readable_placement(s.window);
    out.put("(A,6(I0,A))", {"Window=", w.left, ",", w.right, ",", w.top, ",", w.bottom, ",", w.flags, ",",
                            w.show_command, ","});
    write_fonts_and_margins(out, s.page);
    return out.status();
}

} // namespace

SettingsRead read_settings_file(std::string_view path)
{
    Reader reader;
    const int unit = unit::read_settings;
    const OpenMode mode{.status = OpenStatus::old, .read_only = true, .read_limit = settings_read_limit};
    if (const int opened = open_unit(unit, path, mode); opened != 0) {
        close_unit(unit);
        // A pipe or device in its place is no settings file; the program starts as without one.
        if (opened == ios_error::not_regular)
            warn("Unable to read the setup from " + std::string(trimmed(path)) + "\r" + ios_reason(opened));
        return reader.result;
    }
    reader.result.opened = true;
    // Of a line the key table sees its first 300 characters, after the byte order mark of the
    // first; a run of CRs before the LF is the line end; a DOS editor's Ctrl-Z, form feeds or
    // NULs at the end of the file are its end.
    const RecordKeeping keeping{
        .kept = utf8_byte_order_mark.size() + line_length, .carriage_return_runs = true, .padding_ends_file = true};
    std::string record;
    for (bool first = true; read_record(unit, record, keeping) == 0; first = false) {
        const std::string_view line = record;
        reader.line(first && line.starts_with(utf8_byte_order_mark) ? line.substr(utf8_byte_order_mark.size()) : line);
    }
    std::int64_t unread = 0;
    if (RecordFile* file = unit_file(unit); file != nullptr && file->unread_bytes(unread, keeping) != 0)
        unread = 0;   // what cannot be told is not said
    close_unit(unit);

    const std::string name(trimmed(path));
    std::string message = reader.wrong_lines.message("wrong lines in " + name);
    if (unread > 0) {
        if (!message.empty())
            message += '\r';
        message += name + " is longer than the " + std::to_string(settings_read_limit) +
                   " bytes read of a setup file: its last " + std::to_string(unread) +
                   (unread == 1 ? " byte skipped" : " bytes skipped");
    }
    if (!message.empty())
        warn(message);
    return reader.result;
}

SettingsSnapshot settings_snapshot(bool parameters_changed, const WindowPlacement& window)
{
    const ProgramSettings& settings = program_settings();
    SettingsSnapshot s;
    s.recent_sim = settings.recent_sim;
    if (!parameters_changed)
        s.sim_file = std::string(trimmed(run_files().sim_file));
    s.nextnr = current_dataset().nextnr;
    s.start_empty = settings.lstart_empty;
    s.page = page_setup();
    s.window = window;
    return s;
}

bool write_settings_file(std::string_view path, const SettingsSnapshot& snapshot)
{
    const std::string target(trimmed(path));
    const int unit = unit::write_files;

    // Written as a file of its own, beside the settings file a link leads to, which takes its
    // place only when complete.
    StagedFiles file;
    int status = file.open(unit, target, false);
    if (status == 0)
        status = write_records(unit, snapshot);
    if (status == 0)
        status = file.commit();
    if (status != 0) {
        file.discard();
        warn(failure_text(target, ios_reason(status)));
        return false;
    }
    return true;
}

} // namespace vantrel::shell
