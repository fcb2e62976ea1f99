/*
 * Writes the simulation report's records to a unit: a parameter block built from the working
 * dataset, and the records of one spectrum built from its arguments alone. Every record goes
 * through a ReportWriter. After the first record that fails, the writer writes nothing more, and
 * both routines return that record's status, or 0 when all were written.
 */
#include "simulation/simulation_report.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "simulation/component_values.h"
#include "simulation/current_dataset.h"
#include "simulation/generate_counts.h"

namespace vantrel {
namespace {

// Writes records one after the other and keeps the status of the first that fails. A value too
// wide for its field (a time zero from 10000 channels on, a lifetime of 10000 ns) is written
// whole rather than as asterisks.
class ReportWriter {
public:
    explicit ReportWriter(int unit) : unit_(unit) {}

    void put(std::string_view layout, std::span<const OutValue> values)
    {
        // Once a record has failed, later puts are skipped, so ios_ keeps the status of the first
        // failure rather than a later one.
        if (ios_ == 0)
            ios_ = write_unit(unit_, layout, values, Overflow::widen);
    }
    void put(std::string_view layout, std::initializer_list<OutValue> values)
    {
        // The span covers the list's elements and is used only inside this call, while the
        // caller's list is still alive.
        put(layout, std::span<const OutValue>(values.begin(), values.size()));
    }
    void put(std::string_view layout) { put(layout, std::span<const OutValue>()); }

    int ios() const { return ios_; }

private:
    int unit_;
    int ios_ = 0;
};

} // namespace

int inputlog(int unit, std::string_view title)
{
    const CurrentDataset& d = current_dataset();
    const std::string stars(65, '*');
    const std::string dashes(65, '-');
    ReportWriter report(unit);

    report.put("(/,T2,A)", {stars});
    report.put("(' Parameters used in spectrum generation with header:')");
    report.put("(TR1,A,/)", {trimmed(title)});
    report.put("(' Next spectrum number:',I17)", {d.nextnr});
    report.put("(' Number of spectrum channels:',I10)", {d.nchan});
    report.put("(/,T2,A)", {"Resolution function"});
    report.put("(T2,'Fwhm(ns):',(T27,8F10.5))", first_values(d.fwhm, d.ngauss));
    report.put("(T2,'Intensities(%):',(T27,8F10.5))", first_values(d.omega, d.ngauss));
    report.put("(T2,'Shifts(ns):',(T27,8F10.5))", first_values(d.shift, d.ngauss));
    report.put("(/,T2,A)", {"Lifetime components"});
    report.put("(T2,'Lifetimes(ns):',(T27,8F10.5))", first_values(d.tau, d.nlife));
    const auto sigmas = first_values(d.sigma, d.nlife);
    // The scan covers only as many sigmas as first_values kept, at most nlife, so the Sigma line
    // appears only when a used component has a positive sigma.
    const bool some_sigma = std::any_of(d.sigma.begin(), d.sigma.begin() + static_cast<std::ptrdiff_t>(sigmas.size()),
                                        [](double sigma) { return sigma > 0.0; });
    if (some_sigma)
        report.put("(T2,'Sigma(ns)',':',(T27,8F10.5))", sigmas);
    report.put("(T2,'Intensities(%):',(T27,8F10.5))", first_values(d.rint, d.nlife));
    report.put("()");
    report.put("(T2,'Background:',(T27,8F10.5))", {d.backgr});
    report.put("()");
    report.put("(T2,'Time-zero channel:',T27,F10.5)", {d.t0});
    report.put("()");
    report.put("(T2,'Time scale (ns/ch):',T27,F10.5)", {d.chatim});
    report.put("()");
    report.put("(T2,'Input area without backgr: ',ES18.7)", {d.area});
    report.put("()");
    // A negative stored number marks True random, following the save's sign rule, so its value is
    // not printed.
    if (d.ix >= 0)
        report.put("(T2,'Initial random number:',I13)", {d.ix});
    else
        report.put("(T2,'Starting with a true random number')");
    report.put("()");
    // The total adds the background of every channel; for example, area 1000 with 1024 channels at
    // 0.5 gives 1000 + 512 = 1512.
    report.put("(T2,'Input area with background:',ES18.7)", {d.area + static_cast<double>(d.nchan) * d.backgr});
    report.put("()");
    report.put("(T2,'Number of generated spectra:',I17)", {d.nspec});
    report.put("(T2,A)", {dashes});
    return report.ios();
}

int write_spectrum_report(int unit, std::int32_t number, std::int32_t initial_random, std::string_view title_line,
                          ChannelCount below, ChannelCount above)
{
    ReportWriter report(unit);
    // I0 prints the initial random number with exactly as many digits as it needs.
    report.put("(/,T2,'Generating spectrum no.',I5,'. with initial random number: ',I0)", {number, initial_random});
    report.put("(A)", {trimmed(title_line)});
    // When both counts are 0 no outlier line is written.
    if (below > 0 || above > 0)
        report.put("(TR1,'Outliers below and above spectrum:',2I10)", {record_count(below), record_count(above)});
    return report.ios();
}

} // namespace vantrel
