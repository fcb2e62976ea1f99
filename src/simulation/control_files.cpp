/*
 * Writes one entry of a fitting program's control file from the working dataset and run_files().
 * EntryWriter holds the unit, the program name and the status of the first failed write. Once that
 * status is nonzero, every later put is skipped, so the blocks need no checks of their own and the
 * status is judged once at the end. Which records appear depends on whether run_files() marks the
 * entry for the lifetime program or the resolution program.
 */
#include "simulation/control_files.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "simulation/component_values.h"
#include "simulation/current_dataset.h"
#include "simulation/generate_counts.h"
#include "simulation/generator_state.h"

namespace vantrel {
namespace {

// One letter per value of a (99A1) record; the values view literals, so they outlive any text.
std::vector<OutValue> letters(std::string_view text)
{
    std::vector<OutValue> values;
    // Each character becomes exactly one value, and any letter other than 'G' is written as "F".
    values.reserve(text.size());
    for (const char letter : text)
        values.emplace_back(letter == 'G' ? "G" : "F");
    return values;
}

// Writes the records of one entry, stopping at the first that fails. A value too wide for its
// field is written whole, so that the fitting program never meets asterisks where a number
// belongs (a time zero of a million channels, say).
class EntryWriter {
public:
    EntryWriter(int unit, std::string_view program) : unit_(unit), program_(program) {}

    void put(std::string_view layout, std::span<const OutValue> values)
    {
        // Once a write has failed, ios_ keeps its status and no later record is attempted.
        if (ios_ == 0)
            ios_ = write_unit(unit_, layout, values, Overflow::widen);
    }
    void put(std::string_view layout, std::initializer_list<OutValue> values)
    {
        put(layout, std::span<const OutValue>(values.begin(), values.size()));
    }
    // A block header: the program name directly followed by the text.
    void header(std::string_view text)
    {
        // No separator is added because the text begins with a blank, giving e.g. "QUILLMERANE
        // DATA BLOCK 1: OUTPUT OPTIONS".
        const std::string record = std::string(program_) + std::string(text);
        put("(A)", {record});
    }

    bool ok() const { return ios_ == 0; }
    int status() const { return ios_; }

private:
    int unit_;
    std::string_view program_;
    int ios_ = 0;
};

} // namespace

std::string_view fitting_program_name(FittingProgram program)
{
    // Any value other than sambrevolinde names Quillmerane.
    return program == FittingProgram::sambrevolinde ? "SAMBREVOLINDE" : "QUILLMERANE";
}

bool save_vantrelparameter_file(int unit, std::string_view title_line, std::string_view data_format, int* unreported)
{
    // A closed unit is reported only through unreported, with no message, which is how entries
    // after a failure that closed the unit are skipped quietly.
    if (!unit_is_open(unit)) {
        if (unreported != nullptr)
            *unreported = ios_error::not_open;
        return false;
    }

    const RunFiles& files = run_files();
    const bool lifetime_program = files.for_quillmerane();
    const bool resolution_program = files.for_sambrevolinde();
    const CurrentDataset& d = current_dataset();
    // The clamp only sizes the letter strings; the counts written below keep d.ngauss as it
    // stands, and first_values clamps its own count.
    const int ngauss = std::clamp(d.ngauss, 0, max_gaussians);
    EntryWriter entry(unit, fitting_program_name(files.control_file_for));

    entry.header(" DATA BLOCK 1: OUTPUT OPTIONS");
    entry.put("(4I1)", {0, 0, 0, 0});

    entry.header(" DATA BLOCK 2: SPECTRUM");
    entry.put("(I10)", {d.nchan});
    entry.put("(A)", {data_format});
    entry.put("(A)", {trimmed(files.spectrum_file)});
    entry.put("(A)", {trimmed(title_line)});
    entry.put("(2I2)", {0, 0});

    entry.header(" DATA BLOCK 3: CHANNEL RANGES. TIME SCALE. TIME-ZERO.");
    // First channel, last channel, a hundredth of the channels and last again; for 1024 channels
    // that is 1, 1024, 10 and 1024.
    entry.put("(I10)", {1, d.nchan, d.nchan / 100, d.nchan});
    entry.put("(F10.6)", {d.chatim});
    if (lifetime_program)
        entry.put("(A)", {"G"});
    entry.put("(F10.3)", {d.t0});

    entry.header(" DATA BLOCK 4: RESOLUTION FUNCTION");
    entry.put("(I10)", {d.ngauss});
    if (resolution_program)
        entry.put("(99A1)", letters(std::string(static_cast<std::size_t>(ngauss), 'G')));
    entry.put("(99F10.4)", first_values(d.fwhm, d.ngauss));
    entry.put("(99F10.3)", first_values(d.omega, d.ngauss));
    if (resolution_program)
        entry.put("(99A1)", letters("F" + std::string(static_cast<std::size_t>(std::max(ngauss - 1, 0)), 'G')));
    entry.put("(99F10.4)", first_values(d.shift, d.ngauss));

    entry.header(" DATA BLOCK 5: LIFETIMES AND INTENSITY CONSTRAINTS");
    entry.put("(I10)", {d.nlife});
    if (d.nlife > 0) {
        const int nlife = std::min(d.nlife, max_lifetimes);
        entry.put("(99A1)", letters(std::string(static_cast<std::size_t>(nlife), 'G')));
        entry.put("(99F10.4)", first_values(d.tau, nlife));
        if (lifetime_program) {
            std::string& flags = generator_state().lifetime_flags;
            // The shared generator flags are rebuilt for all eight lifetimes, a G for each nonzero
            // sigma, before only the first nlife are written: sigma 0, 0.1, 0 with three lifetimes
            // gives "FGF".
            flags.assign(max_lifetimes, 'F');
            for (int i = 0; i < max_lifetimes; ++i)
                if (d.sigma[i] != 0.0)
                    flags[i] = 'G';
            entry.put("(99A1)", letters(std::string_view(flags).substr(0, static_cast<std::size_t>(nlife))));
            entry.put("(99F10.4)", first_values(d.sigma, nlife));
        }
        entry.put("(I10)", {0});
    }

    entry.header(" DATA BLOCK 6: BACKGROUND CONSTRAINTS");
    entry.put("(I10)", {0});

    if (lifetime_program) {
        entry.header(" DATA BLOCK 7: AREA CONSTRAINTS");
        entry.put("(I10)", {0});
        entry.header(" DATA BLOCK 8: SOURCE CORRECTION");
        entry.put("(I10)", {0});
    }

    if (entry.ok())
        return true;
    // With unreported given, the status is handed back and the caller decides what to show and
    // whether to close.
    if (unreported != nullptr) {
        *unreported = entry.status();
        return false;
    }
    warn(run_file_failure_text(unit, entry.status()));
    close_unit(unit);
    return false;
}

} // namespace vantrel
