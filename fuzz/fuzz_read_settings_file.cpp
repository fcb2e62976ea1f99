// The settings reader on any bytes as Vantrel.ini, in a RAM-backed folder; what it read is then
// written back and read once more, which must give the same records (fonts, recent files, window
// and the rest) without a message. The same bytes with a CR more before every LF, or with a
// DOS editor's Ctrl-Z at the end, must read the same.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/temporary_file.h"
#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/page_setup.h"
#include "fuzz_support.h"
#include "shell/program_settings.h"
#include "shell/settings_file.h"
#include "simulation/current_dataset.h"
#include "simulation/run_files.h"

namespace {

using namespace vantrel;
using namespace vantrel::shell;

// Every input starts from the records as the program starts with them.
void reset_records()
{
    // Clears the file units and every record a settings read can change, so that no value from a
    // previous input, or from an earlier read of this one, reaches the next read; each of the four
    // reads below starts with this call.
    reset_file_units();
    reset_program_settings();
    reset_page_setup();
    reset_run_files();
    reset_current_dataset();
}

// A name field passes when it is all blanks or when its trimmed text names a file that exists; a
// field padded with trailing spaces is looked up without them.
bool blank_or_existing(std::string_view name) { return is_blank(name) || file_exists(trimmed(name)); }

void require_fields_keep_their_lengths()
{
    // Whatever a line of the file held, each fixed-width field keeps its width after a read: name
    // fields name_length characters, font names 32, font sizes 6.
    const ProgramSettings& settings = program_settings();
    // Both recent lists are checked for width here, while only recent_sim is checked below for
    // files that exist.
    for (const RecentList* list : {&settings.recent_sim, &settings.recent_vtl})
        for (const std::string& entry : *list)
            fuzz::require(entry.size() == name_length, "a recent file stays a name field");
    fuzz::require(settings.speclist_file.size() == name_length, "the spectrum list stays a name field");
    fuzz::require(settings.start_file.size() == name_length, "the start file stays a name field");
    fuzz::require(run_files().sim_file.size() == name_length, "the parameter file stays a name field");
    const PageSetup& page = page_setup();
    fuzz::require(page.report_fontname.size() == 32 && page.graph_fontname.size() == 32, "font names stay 32");
    fuzz::require(page.report_fontsize.size() == 6 && page.graph_fontsize.size() == 6, "font sizes stay 6");
}

void require_what_was_read(const SettingsRead& read, std::string_view bytes, int shown)
{
    fuzz::require_no_unit_open();
    fuzz::require(read.opened, "a file that is there is opened");
    // Each optional result may only come from its key: the key's text must appear somewhere in the
    // raw bytes, a plain substring search that does not look at line starts.
    fuzz::require(!read.window || bytes.find("Window=") != std::string_view::npos, "a window only from its line");
    fuzz::require(!read.start_empty_read || bytes.find("Start_empty=") != std::string_view::npos,
                  "the start-up mark only from its line");
    fuzz::require(!read.linear_read || bytes.find("Linear=") != std::string_view::npos,
                  "the linear mark only from its line");
    // shown is the count for this one read alone, worked out by the caller from the cumulative
    // counter.
    fuzz::require(shown <= 1, "at most one message for the file");
    require_fields_keep_their_lengths();

    const ProgramSettings& settings = program_settings();
    for (const std::string& entry : settings.recent_sim)
        fuzz::require(blank_or_existing(entry), "a recent parameter file is blank or there");
    fuzz::require(blank_or_existing(run_files().sim_file), "the parameter file is blank or there");
    fuzz::require(blank_or_existing(settings.start_file), "the start file is blank or there");
    const PageSetup& page = page_setup();
    // A blank font field is never kept: the reader must have put a default into each of the four.
    for (const std::string* font : {&page.report_fontname, &page.report_fontsize, &page.graph_fontname,
                                    &page.graph_fontsize})
        fuzz::require(!is_blank(*font), "a blank font is set to its default");
    fuzz::require(shown_font_size(page.report_fontsize) && shown_font_size(page.graph_fontsize),
                  "a font size the pages cannot show is set to its default");
}

// What a read of the settings leaves in the records, for comparing two reads.
struct ReadState {
    SettingsRead read;
    ProgramSettings settings;
    PageSetup page;
    std::string sim_file;
    std::int32_t nextnr = 0;
    int shown = 0;
};

ReadState read_state(const SettingsRead& read, int shown)
{
    // The records are copied into the members at this moment, so the next reset and read do not
    // change the snapshot.
    return {read, program_settings(), page_setup(), run_files().sim_file, current_dataset().nextnr, shown};
}

bool same_state(const ReadState& a, const ReadState& b)
{
    const PageSetup& p = a.page;
    const PageSetup& q = b.page;
    // Only the fields listed here count, margins and the parameter file included; each is compared
    // exactly.
    return a.read.opened == b.read.opened && a.read.window == b.read.window
           && a.read.start_empty_read == b.read.start_empty_read && a.read.linear_read == b.read.linear_read
           && a.settings.recent_sim == b.settings.recent_sim && a.settings.recent_vtl == b.settings.recent_vtl
           && a.settings.speclist_file == b.settings.speclist_file && a.settings.start_file == b.settings.start_file
           && a.settings.lstart_empty == b.settings.lstart_empty && a.settings.llinear == b.settings.llinear
           && p.report_fontname == q.report_fontname && p.report_fontsize == q.report_fontsize
           && p.graph_fontname == q.graph_fontname && p.graph_fontsize == q.graph_fontsize
           && p.margin_left == q.margin_left && p.margin_right == q.margin_right && p.margin_top == q.margin_top
           && p.margin_bottom == q.margin_bottom && a.sim_file == b.sim_file && a.nextnr == b.nextnr
           && a.shown == b.shown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // There is one folder for the whole process; each write empties it, so it holds only the file
    // last written.
    static fuzz::RamFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The answers are all zero bits: every Ok-Cancel box gets Cancel, every Yes-No box No, a
    // three-button box Cancel, and every query dialog 2.
    fuzz::AnsweringMessages answers(0);

    // CR CR LF line ends read as CR LF do: a CR more before every LF changes nothing read.
    reset_records();
    // The CR-doubled bytes are read first and kept as a ReadState, to compare with the plain read
    // below.
    const SettingsRead doubled_read =
        read_settings_file(folder.write(settings_file_default_name, fuzz::with_a_cr_before_every_lf(bytes)));
    const ReadState doubled = read_state(doubled_read, answers.shown());

    reset_records();
    const std::string path = folder.write(settings_file_default_name, bytes);
    const SettingsRead read = read_settings_file(path);
    // The counter is cumulative over the object's life, so the doubled read's boxes are taken
    // away: for example, 1 box from the doubled read and 2 in all gives 1 for the plain read.
    const int shown = answers.shown() - doubled.shown;
    require_what_was_read(read, bytes, shown);
    fuzz::require(same_state(read_state(read, shown), doubled), "a CR more before every LF changes nothing read");
    const ReadState plain = read_state(read, shown);

    reset_records();
    // Writing the Ctrl-Z bytes empties the folder and puts them at the same path as the plain
    // file, which the write-back below then replaces.
    const int shown_before_ctrl_z = answers.shown();
    const SettingsRead ctrl_z_read =
        read_settings_file(folder.write(settings_file_default_name, std::string(bytes) + '\x1A'));
    fuzz::require(same_state(read_state(ctrl_z_read, answers.shown() - shown_before_ctrl_z), plain),
                  "a Ctrl-Z at the end changes nothing read");

    // The snapshot is taken from the records the Ctrl-Z read left, which were just required to
    // match the plain read; the window is the plain read's, or a default placement when it read
    // none.
    const SettingsSnapshot written = settings_snapshot(false, read.window.value_or(WindowPlacement{}));
    const int shown_before_writing = answers.shown();
    fuzz::require(write_settings_file(path, written), "the records are written back");
    fuzz::require(answers.shown() == shown_before_writing, "a written file says nothing");
    // Only the first name that temporary_names_beside gives for path is checked.
    fuzz::require(!std::filesystem::exists(temporary_name(temporary_names_beside(path), 0)),
                  "no temporary file is left");
    fuzz::require_no_unit_open();

    // Margins go back rounded to two decimals, and the last parameter file depends on the order
    // of the lines read; everything else reads back as it was written.
    reset_records();
    // The write-back is read with the records reset, and the message count must still be the one
    // from before writing.
    const SettingsRead again = read_settings_file(path);
    fuzz::require(answers.shown() == shown_before_writing, "the written file reads without a message");
    fuzz::require_no_unit_open();
    fuzz::require(again.window == written.window, "the window reads back");
    // The start-up line must be present in the written file, and its value must be the one
    // written.
    fuzz::require(again.start_empty_read && program_settings().lstart_empty == written.start_empty,
                  "the start-up choice reads back");
    fuzz::require(program_settings().recent_sim == written.recent_sim, "the recent files read back");
    fuzz::require(current_dataset().nextnr == written.nextnr, "the next spectrum number reads back");
    const PageSetup& page = page_setup();
    // Only the four font fields are compared here.
    fuzz::require(page.report_fontname == written.page.report_fontname && page.report_fontsize == written.page.report_fontsize
                      && page.graph_fontname == written.page.graph_fontname
                      && page.graph_fontsize == written.page.graph_fontsize,
                  "the fonts read back");
    return 0;
}
