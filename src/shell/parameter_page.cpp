#include "shell/parameter_page.h"

#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/qt/dialog_field_values.h"
#include "common/record_layout.h"
#include "common/split_path.h"
#include "platform/dialog_records.h"
#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/component_dialog_fields.h"
#include "shell/keys_and_toolbar.h"
#include "shell/component_dialogs.h"
#include "shell/simulation_run.h"
#include "shell/tab_state.h"
#include "simulation/channel_bound.h"
#include "simulation/dataset_table.h"
#include "simulation/parameter_file_format.h"
#include "simulation/run_files.h"
#include "views/graph/graph_page.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace vantrel::shell {

using platform::DialogRecord;
using platform::Select;
namespace pc = page_control;

namespace {

constexpr int max_spectra_per_dataset = 100;
constexpr int max_spectrum_number = 99999;

// The check's words for a field whose text is not a number; leaving the field says the same.
constexpr std::string_view channels_syntax = "Syntax error in number of channels";
constexpr std::string_view area_syntax = "Syntax error in Area";
constexpr std::string_view background_syntax = "Syntax error in Background";
constexpr std::string_view time_zero_syntax = "Syntax error in T0";
constexpr std::string_view time_scale_syntax = "Syntax error in Time scale";

PageFieldMemory memory;

DialogRecord& page()
{
    return platform::dialog_records().param_page;
}

DialogRecord& main_dialog()
{
    return platform::dialog_records().main;
}

void focus_field(int id)
{
    if (QWidget* control = page().control(id))
        control->setFocus(Qt::OtherFocusReason);
}

// A warning that names a field: the box, then the keyboard on that field.
void refuse_field(int id, std::string_view text)
{
    warn(text);
    focus_field(id);
}

std::string field_text(int id)
{
    return std::string(trimmed_both(page().get_text(id).value_or("")));
}

// The field's present text counted as warned about.
void note_warned(int id)
{
    memory.warned[id] = field_text(id);
}

// A field left with a text that is not a number: named in the check's words with the text, once
// for that text, and the keyboard goes back to the field. False when it was named already.
bool warn_unreadable_once(int id, std::string_view syntax_message)
{
    const std::string text = field_text(id);
    const auto warned = memory.warned.find(id);
    if (warned != memory.warned.end() && warned->second == text)
        return false;
    memory.warned[id] = text;
    refuse_field(id, std::string(syntax_message) + ": \"" + text + "\"");
    return true;
}

// The seed field holds a seed only while dataset 1 is current and True random is off; the page
// shows "N/A" or "Automatic" otherwise, and those must never be read as a number.
bool seed_field_holds_seed()
{
    return dataset_table().idataset == 1 && page().get_logical(pc::seed, Select::enabled).value_or(false);
}

// The dataset the page shows, kept to the rows that exist: the selector's while the page is in
// front; behind the other pages, which may make the selector count spectra, the working dataset
// that the last command chose.
int dataset_to_show(bool page_in_front)
{
    const DatasetTable& table = dataset_table();
    const int position = page_in_front ? main_dialog().get_integer(main_control::dataset_updown).value_or(1)
                                       : table.idataset;
    return std::clamp(position, 1, std::max(1, table.ndatasets));
}

// A run of Auto # datasets numbers its spectra on from the dataset before it.
void chain_auto_numbers()
{
    DatasetTable& table = dataset_table();
    for (int k = 1; k < table.ndatasets; ++k) {
        if (table.autonr_t[k])
            table.nextnr_t[k] = table.nextnr_t[k - 1] + table.nspec_t[k - 1];
    }
}

void show_column(int id, bool in_use, std::string_view layout, double value)
{
    if (in_use)
        dlgsetreal(page(), memory.shown, id, layout, value);
    else
        page().set_text(id, " ");
    page().set_logical(id, in_use, Select::enabled);
}

void show_dataset(bool page_in_front)
{
    DialogRecord& p = page();
    DatasetTable& table = dataset_table();
    CurrentDataset& current = current_dataset();

    const int shown = dataset_to_show(page_in_front);
    // Behind another tab, a page with edits of the working dataset shows that dataset already;
    // its texts, a bad one too, wait for the check that names them.
    if (!page_in_front && change_state().page_edited && table.idataset == shown)
        return;
    if (page_in_front)
        dlgsetivalue(main_dialog(), main_control::dataset_count, table.ndatasets);
    if (table.ndatasets > 0) {
        // Edits of the row on the page go into the table before the table is read again.
        if (change_state().page_edited && table.idataset == shown) {
            save_vantrelparameters();
            store_current_row();
        }
        chain_auto_numbers();
        table.idataset = shown;
        load_dataset(shown);
    }
    change_state().page_edited = false;
    memory.warned.clear();

    // The fields show rounded values; the values behind them stay as they are until typed over.
    p.set_logical(pc::true_random, current.true_random);
    p.set_text(pc::title, trimmed(current.title));
    dlgsetivalue(p, pc::channels, current.nchan);
    dlgsetreal(p, memory.shown, pc::area, "(f10.1)", current.area);
    dlgsetreal(p, memory.shown, pc::background, "(f10.4)", current.backgr);
    dlgsetreal(p, memory.shown, pc::time_zero, "(f10.4)", current.t0);
    dlgsetreal(p, memory.shown, pc::time_scale, "(f10.4)", current.chatim);

    current.true_random = p.get_logical(pc::true_random).value_or(false);
    p.set_logical(pc::seed, false, Select::enabled);
    if (current.true_random) {
        p.set_text(pc::seed, "Automatic");
    } else {
        current.ix = table.ix_t[0] > 0 ? table.ix_t[0] : 10000;
        table.ix_t[0] = current.ix;
        if (table.idataset == 1)
            dlgsetivalue(p, pc::seed, table.ix_t[0]);
        else
            p.set_text(pc::seed, "N/A");
        p.set_logical(pc::seed, table.idataset == 1, Select::enabled);
    }

    dlgsetivalue(p, pc::spectra, current.nspec);
    dlgsetivalue(p, pc::next_number, current.nextnr);
    p.set_logical(pc::auto_number, current.autonr);
    p.set_logical(pc::next_number, !current.autonr || table.idataset == 1, Select::enabled);

    dlgsetivalue(p, pc::gaussians, current.ngauss);
    for (int i = 0; i < max_gaussians; ++i) {
        const bool in_use = i < current.ngauss;
        show_column(pc::fwhm_1 + i, in_use, "(f10.5)", current.fwhm[i]);
        show_column(pc::omega_1 + i, in_use, "(f10.3)", current.omega[i]);
        show_column(pc::shift_1 + i, in_use, "(f10.4)", current.shift[i]);
    }

    dlgsetivalue(p, pc::lifetimes, current.nlife);
    for (int i = 0; i < max_lifetimes; ++i) {
        const int sigma = pc::sigma_1 + i;
        if (i < current.nlife) {
            dlgsetreal8(p, memory.shown, pc::tau_1 + i, "(F10.4)", current.tau[i]);
            p.set_logical(pc::tau_1 + i, true, Select::enabled);
            show_column(pc::rint_1 + i, true, "(f10.4)", current.rint[i]);
            dlgsetreal(p, memory.shown, sigma, "(f10.4)", current.sigma[i]);
            p.set_logical(sigma, current.lognormal, Select::enabled);
        } else {
            show_column(pc::tau_1 + i, false, "", 0.0);
            show_column(pc::rint_1 + i, false, "", 0.0);
            show_column(sigma, false, "", 0.0);
        }
    }
}

void show_file_names(SpectrumFileName spectrum_file)
{
    RunFiles& files = run_files();
    const std::string label = main_dialog().get_text(main_control::parameter_file).value_or("");
    if (label.empty() || label.front() == ' ')
        assign_fixed(files.sim_file, "Generated_spectra");
    else
        assign_fixed(files.sim_file, label);
    if (dataset_table().ndatasets == 0)
        assign_fixed(files.sim_file, "");

    // A run has named its spectrum file already, perhaps after the question of a new file.
    if (spectrum_file == SpectrumFileName::follow_parameter_file && !simulation_running()) {
        PathParts parts;
        split_path_as_given(files.sim_file, parts);
        std::string name(trimmed(parts.path_drive));
        name += trimmed(parts.path_dir);
        name += trimmed(parts.path_name);
        name += ".dat";
        assign_fixed(files.spectrum_file, name);
    }
    page().set_text(pc::spectrum_file, trimmed(files.spectrum_file));
    main_dialog().set_text(main_control::changed_marker, change_state().lchanged ? "*" : " ");
}

// The integer of a page field; false when the field does not hold one.
bool read_integer(int id, std::int32_t& value)
{
    return dlggetivalue(page(), id, value);
}

// The page's texts, read but never written: a field that does not read keeps its text for the
// message that names it.
class UntouchedFields final : public FieldControls {
public:
    std::optional<std::string> get_text(int id) const override { return page().get_text(id); }
    bool set_text(int, std::string_view) override { return true; }
    std::uint64_t text_changes(int id) const override { return page().text_changes(id); }
};

// As read_integer, leaving both the field and the value as they were when the text does not read.
bool read_integer_quietly(int id, std::int32_t& value)
{
    UntouchedFields fields;
    std::int32_t read = value;
    if (!dlggetivalue(fields, id, read))
        return false;
    value = read;
    return true;
}

// The value behind a field the page wrote and the user has not typed into.
std::optional<double> untouched_value(int id)
{
    return shown_value(page(), memory.shown, id);
}

// The component rows, columns first to count: the values behind the statics; false after the
// field routine's warning for a text that does not read.
template <std::size_t N>
bool read_row(int first_id, int count, std::array<double, N>& values)
{
    for (int i = 0; i < count && i < static_cast<int>(N); ++i) {
        if (const std::optional<double> untouched = untouched_value(first_id + i)) {
            values[i] = *untouched;
            continue;
        }
        float value = static_cast<float>(values[i]);
        if (!dlggetreal(page(), first_id + i, value))
            return false;
        values[i] = value;
    }
    return true;
}

bool any_negative(const auto& values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (values[i] < 0.0)
            return true;
    }
    return false;
}

void open_resolution_dialog()
{
    changevantrelresolution(page(), CMD_CHANGE_RESOLUTION, platform::DialogEvent::clicked);
}

void open_lifetime_dialog()
{
    changevantrellifetime(page(), CMD_CHANGE_LIFETIMES, platform::DialogEvent::clicked);
}

// One real of the page, through single precision as typed, or the value behind an untouched
// field; false, with the field and the value as they were, when the text does not read.
bool read_page_real(int id, double& value)
{
    if (const std::optional<double> untouched = untouched_value(id)) {
        value = *untouched;
        return true;
    }
    float typed = static_cast<float>(value);
    if (!read_field_real(page(), id, typed))
        return false;
    value = typed;
    return true;
}

// Reads one real of the page for the check: a field that does not read is reported in the
// check's own words only.
bool read_checked_real(int id, double& value, std::string_view syntax_message)
{
    if (read_page_real(id, value))
        return true;
    note_warned(id);
    refuse_field(id, syntax_message);
    return false;
}

// Reads the scalar values of the page into the working copy; a field that does not read leaves
// its value in the working copy and its text as they were. Warned, the first such field not yet
// named for its text is named and gets the keyboard; unwarned, the faulty texts are left for the
// check.
void read_page(bool warn_unreadable)
{
    DialogRecord& p = page();
    CurrentDataset& current = current_dataset();
    DatasetTable& table = dataset_table();

    bool warned_one = false;
    const auto unreadable = [&](int id, std::string_view syntax_message) {
        if (warn_unreadable && !warned_one)
            warned_one = warn_unreadable_once(id, syntax_message);
    };
    const auto integer = [&](int id, std::int32_t& target) {
        if (warn_unreadable)
            read_integer(id, target);
        else
            read_integer_quietly(id, target);
    };
    assign_fixed(current.title, one_line_title(p.get_text(pc::title).value_or(std::string(current.title))));
    if (read_integer_quietly(pc::channels, current.nchan))
        memory.warned.erase(pc::channels);
    else
        unreadable(pc::channels, channels_syntax);

    const auto read_real = [&](int id, double& target, std::string_view syntax_message) {
        if (read_page_real(id, target))
            memory.warned.erase(id);
        else
            unreadable(id, syntax_message);
    };
    read_real(pc::area, current.area, area_syntax);
    read_real(pc::background, current.backgr, background_syntax);
    read_real(pc::time_zero, current.t0, time_zero_syntax);
    if (current.t0 < 0.0 || current.t0 >= current.nchan) {
        if (current.nchan > 0)
            warn("Time zero outside range\r- reset to 10% of spectrum");
        current.t0 = std::max((current.nchan + 1) / 10, 1);
        dlgsetreal8(p, memory.shown, pc::time_zero, "(f10.1)", current.t0);
    }
    read_real(pc::time_scale, current.chatim, time_scale_syntax);

    if (table.idataset == 1 && seed_field_holds_seed())
        integer(pc::seed, current.ix);
    current.true_random = p.get_logical(pc::true_random).value_or(current.true_random);
    integer(pc::spectra, current.nspec);
    integer(pc::next_number, current.nextnr);
    integer(pc::gaussians, current.ngauss);
}

} // namespace

PageFieldMemory& page_field_memory()
{
    return memory;
}

void reset_page_field_memory()
{
    memory = PageFieldMemory{};
}

void store_current_row()
{
    store_dataset(dataset_table().idataset);
    change_state().page_edited = false;
}

void mark_page_edited()
{
    change_state().page_edited = true;
}

void show_vantrelparameters(SpectrumFileName spectrum_file)
{
    read_selected_tab();
    // Whatever page is in front: the check reads this page before every save and run, so it
    // must never hold the fields of another dataset or of the set before a Load or New.
    show_dataset(tab_state().idcurpage == platform::dialog_id::param_page);
    const std::string spectra_before = shown_spectrum_file();
    show_file_names(spectrum_file);
    // A graph page in front shows the spectra of the file named: a new name (New, a file
    // loaded) sets it up again, or it would go on drawing the spectra of before.
    if (tab_state().lgraphpage && shown_spectrum_file() != spectra_before)
        graph::set_up_graph_page();
    toolbarbuttontext(1, "New Simulation parameter file");
    if (tab_state().itab_last == tab_state().itab_start) {
        if (QWidget* window = main_dialog().window())
            window->update();
    }
}

void save_vantrelparameters()
{
    read_page(true);
}

void save_set_values()
{
    DialogRecord& p = page();
    CurrentDataset& current = current_dataset();
    assign_fixed(current.title, one_line_title(p.get_text(pc::title).value_or(std::string(current.title))));
    read_integer_quietly(pc::channels, current.nchan);
    read_page_real(pc::time_zero, current.t0);
    current.true_random = p.get_logical(pc::true_random).value_or(current.true_random);
}

bool check_vantrelparameters()
{
    DialogRecord& p = page();
    CurrentDataset& current = current_dataset();
    DatasetTable& table = dataset_table();

    // Each fault is reported once, by the step below that finds it.
    read_page(false);
    store_current_row();

    const std::optional<std::string> title = p.get_text(pc::title);
    if (!title)
        return false;
    assign_fixed(current.title, one_line_title(*title));

    // A channel count that does not read leaves the count, time zero and the user's text alone.
    if (!read_integer_quietly(pc::channels, current.nchan)) {
        note_warned(pc::channels);
        refuse_field(pc::channels, channels_syntax);
        return false;
    }
    if (current.nchan <= 0) {
        refuse_field(pc::channels, "Number of channels must be > 0");
        dlgsetivalue(p, pc::channels, 1000);
        dlgsetivalue(p, pc::time_zero, 200);
        return false;
    }
    if (current.nchan > max_channels) {
        refuse_field(pc::channels, channel_bound_text);
        return false;
    }

    double value = current.area;
    if (!read_checked_real(pc::area, value, area_syntax))
        return false;
    if (value <= 0.0) {
        refuse_field(pc::area, "Area must be > 0.0");
        // The correction is the value behind the field from now on, as if the user had typed it.
        dlgsetreal(p, memory.shown, pc::area, "(f10.1)", 1000000.0f);
        return false;
    }
    current.area = value;

    value = current.backgr;
    if (!read_checked_real(pc::background, value, background_syntax))
        return false;
    if (value < 0.0) {
        refuse_field(pc::background, "Background may not be negative");
        return false;
    }
    current.backgr = value;

    value = current.t0;
    if (!read_checked_real(pc::time_zero, value, time_zero_syntax))
        return false;
    current.t0 = value;

    value = current.chatim;
    if (!read_checked_real(pc::time_scale, value, time_scale_syntax))
        return false;
    if (value <= 0.0) {
        refuse_field(pc::time_scale, "Time scale must be > 0.0");
        dlgsetreal(p, memory.shown, pc::time_scale, "(f6.4)", 0.02f);
        return false;
    }
    current.chatim = value;

    if (seed_field_holds_seed()) {
        read_integer(pc::seed, current.ix);
        if (current.ix == 0 || current.ix == 2147483647) {
            current.ix = 1;
            p.set_text(pc::seed, " ");
        }
    }

    if (!read_integer(pc::spectra, current.nspec)) {
        refuse_field(pc::spectra, "Syntax error in Number of spectre");
        return false;
    }
    if (current.nspec <= 0) {
        refuse_field(pc::spectra, "Number of spectre must be > 0");
        dlgsetivalue(p, pc::spectra, 1);
        return false;
    }
    if (current.nspec > max_spectra_per_dataset) {
        std::string message(80, ' ');
        write_text(message, "(A,I0,A)", {"Number of spectre may not exceed ", max_spectra_per_dataset, " - now reset"});
        refuse_field(pc::spectra, trimmed(message));
        current.nspec = max_spectra_per_dataset;
        table.nspec_t[table.idataset - 1] = current.nspec;
        dlgsetivalue(p, pc::spectra, current.nspec);
    }

    if (!read_integer(pc::next_number, current.nextnr)) {
        refuse_field(pc::next_number, "Syntax error in Next spectrum number");
        return false;
    }
    if (current.nextnr == 0) {
        current.nextnr = 1;
        table.nextnr_t[table.idataset - 1] = 1;
        dlgsetivalue(p, pc::next_number, 1);
    } else if (current.nextnr < 0 || current.nextnr > max_spectrum_number) {
        refuse_field(pc::next_number, "Next spectrum number must be between 1 and 99999");
        const std::string text = p.get_text(pc::next_number).value_or("");
        p.set_text(pc::next_number, text.substr(0, 5));
        read_integer(pc::next_number, current.nextnr);
        return false;
    }

    if (!read_integer(pc::gaussians, current.ngauss)) {
        warn("Syntax error in number of Gaussian components");
        open_resolution_dialog();
        return false;
    }
    if (current.ngauss <= 0) {
        warn("Number of Gaussian components must be > 0");
        open_resolution_dialog();
        return false;
    }
    if (!read_row(pc::fwhm_1, current.ngauss, current.fwhm) || !read_row(pc::omega_1, current.ngauss, current.omega)
        || !read_row(pc::shift_1, current.ngauss, current.shift))
        return false;

    if (!read_integer(pc::lifetimes, current.nlife)) {
        warn("Syntax error in number of Lifetime components");
        open_lifetime_dialog();
        return false;
    }
    if (current.nlife <= 0) {
        warn("Number of Lifetime components must be > 0");
        open_lifetime_dialog();
        return false;
    }
    if (!read_row(pc::tau_1, current.nlife, current.tau) || !read_row(pc::rint_1, current.nlife, current.rint))
        return false;

    // A negative intensity would give a cumulative distribution that is not one: never simulated.
    if (any_negative(current.omega, current.ngauss)) {
        warn("Resolution intensities may not be negative");
        open_resolution_dialog();
        return false;
    }
    if (component_fields::misses_100(component_fields::sum_of(current.omega, current.ngauss))) {
        warn("Sum of Resolution intensities must be 100%");
        open_resolution_dialog();
        return false;
    }
    if (any_negative(current.rint, current.nlife)) {
        warn("Lifetime intensities may not be negative");
        open_lifetime_dialog();
        return false;
    }
    if (component_fields::misses_100(component_fields::sum_of(current.rint, current.nlife))) {
        warn("Sum of Lifetime intensities must be 100%");
        open_lifetime_dialog();
        return false;
    }
    return true;
}

} // namespace vantrel::shell
