#include "simulation/generate.h"

#include <algorithm>
#include <new>
#include <span>
#include <vector>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/progress.h"
#include "common/record_layout.h"
#include "common/time_stamp.h"
#include "simulation/channel_bound.h"
#include "simulation/control_files.h"
#include "simulation/dataset_table.h"
#include "simulation/generate_counts.h"
#include "simulation/generate_events.h"
#include "simulation/generate_output.h"
#include "simulation/generator_state.h"
#include "simulation/random_numbers.h"
#include "simulation/run_files.h"
#include "simulation/simulation_report.h"

namespace vantrel {
namespace {

// The largest event count a spectrum may ask for: 2^31 events and more do not fit the counts.
constexpr double event_count_limit = 2147483648.0;
// Progress within a spectrum is shown every so many events, and only for long spectra.
constexpr std::int64_t events_per_progress_step = 100000;
constexpr std::int32_t channels_for_event_progress = 10000;

std::string number_text(std::int32_t value)
{
    std::string text(12, ' ');
    write_text(text, "(I0)", {value});
    return std::string(trimmed(text));
}

// The lifetime events of one spectrum, with the progress window moved on every 100000th event
// of a spectrum of more than 10000 channels, and given a tick there in every spectrum, so that a
// long spectrum is shown as the one being generated.
void count_events_with_progress(const EventModel& model, std::int64_t events, std::int32_t& ix,
                                NormalDeviateState& normal, ChannelCount* counts)
{
    std::int64_t k = 1;
    while (k <= events) {
        if (k % events_per_progress_step == 0) {
            const auto percent = static_cast<int>(static_cast<double>(k) * 80.0 / static_cast<double>(events));
            if (percent > 0 && model.nchan > channels_for_event_progress)
                progress(percent, 100);
            progress_tick();
        }
        const std::int64_t block_end = std::min(events, (k / events_per_progress_step + 1) * events_per_progress_step - 1);
        count_lifetime_events(model, block_end - k + 1, ix, normal, counts);
        k = block_end + 1;
    }
}

// The background events in blocks of the same size, with a tick after each full block; the
// blocks draw the very same deviates as one loop would.
void count_background_with_ticks(std::int32_t nchan, std::int64_t events, std::int32_t& ix, ChannelCount* counts)
{
    for (std::int64_t done = 0; done < events; done += events_per_progress_step) {
        if (done > 0)
            progress_tick();
        count_background_events(nchan, std::min(events - done, events_per_progress_step), ix, counts);
    }
}

void set_up_log_normal(const CurrentDataset& d, GeneratorState& state)
{
    for (int i = 0; i < d.nlife; ++i) {
        if (d.sigma[i] == 0.0) {
            state.logn_shape[i] = 0.0;
        } else {
            double mean = d.tau[i];
            double deviation = d.sigma[i];
            kandlu(mean, deviation, state.logn_median[i], state.logn_shape[i], kandlu_median_from_mean);
        }
    }
}

void stop_on_write_failure(int unit, int ios, RunFileFailure* unreported)
{
    if (unreported != nullptr)
        *unreported = RunFileFailure{unit, ios};
    else
        warn(run_file_failure_text(unit, ios));
}

} // namespace

std::string generation_fault(const CurrentDataset& d)
{
    if (d.nlife < 1 || d.nlife > max_lifetimes)
        return "Number of lifetime components must be 1 to 8";
    if (d.ngauss < 1 || d.ngauss > max_gaussians)
        return "Number of resolution function components must be 1 to 5";
    if (d.nchan < 1)
        return "Number of channels must be > 0";
    // Before anything is allocated: the counts of a channel count beyond the bound would take
    // gigabytes.
    if (d.nchan > max_channels)
        return channel_bound_text;
    if (!(d.chatim > 0.0))
        return "Time scale must be > 0.0";
    for (int i = 0; i < d.nlife; ++i) {
        // A log-normal distribution needs a mean above 0 (its square, to be exact).
        if (d.sigma[i] != 0.0 && d.tau[i] * d.tau[i] == 0.0)
            return "Lifetime " + number_text(i + 1) + " is 0 but has a sigma: a lifetime distribution needs a lifetime > 0";
    }
    if (!(d.area < event_count_limit))
        return "Area must be below 2147483648 counts";
    if (!(static_cast<double>(d.nchan) * d.backgr < event_count_limit))
        return "Background in all channels (channels x background) must be below 2147483648 counts";
    return {};
}

bool datasets_can_be_generated()
{
    const CurrentDataset kept = current_dataset();
    const std::int32_t kept_index = dataset_table().idataset;
    std::string fault;
    int faulty = 0;
    for (int k = 1; k <= dataset_table().ndatasets && fault.empty(); ++k) {
        load_dataset(k);
        fault = generation_fault(current_dataset());
        faulty = k;
    }
    current_dataset() = kept;
    dataset_table().idataset = kept_index;
    if (fault.empty())
        return true;
    warn("Dataset " + number_text(faulty) + " cannot be simulated:\r" + fault);
    return false;
}

bool generate(int report_unit, int spectrum_unit, std::int32_t& next_number, std::int32_t& counter,
              std::int32_t total, std::string_view title, RunFileFailure* unreported)
{
    CurrentDataset& d = current_dataset();
    if (const std::string fault = generation_fault(d); !fault.empty()) {
        warn("The spectra cannot be simulated:\r" + fault);
        return false;
    }
    // States 0 and 2^31 - 1 (and the one negative state that steps to 0) repeat 1.0 for ever.
    std::int32_t probe = d.ix;
    uniran(probe);
    if (probe == uniran_modulus) {
        warn("The random number " + number_text(d.ix) + " cannot start the random generator");
        return false;
    }

    GeneratorState& state = generator_state();
    set_up_log_normal(d, state);
    const EventModel model = make_event_model(d, state.logn_median, state.logn_shape);

    std::vector<ChannelCount> counts;
    try {
        counts.resize(static_cast<std::size_t>(d.nchan) + 2);
    } catch (const std::bad_alloc&) {
        warn("Not enough memory for a spectrum of " + number_text(d.nchan) + " channels");
        return false;
    }

    if (const int ios = inputlog(report_unit, title); ios != 0) {
        stop_on_write_failure(report_unit, ios, unreported);
        return false;
    }
    if (total > 0 && counter == 0)
        progress(0, 0, run_files().progress_message);
    std::int32_t initial_random = d.ix;

    RunFiles& files = run_files();
    const std::size_t above = static_cast<std::size_t>(d.nchan) + 1;
    for (std::int32_t s = 1; s <= d.nspec; ++s) {
        ++counter;
        if (total > 1)
            progress(counter, total);
        p_status(spectrum_status_text(counter));

        const std::int64_t events = stochastic_count(d.area, d.ix);
        const std::int64_t background = stochastic_count(static_cast<double>(d.nchan) * d.backgr, d.ix);
        std::fill(counts.begin(), counts.end(), 0);
        count_events_with_progress(model, events, d.ix, state.normar, counts.data());
        count_background_with_ticks(d.nchan, background, d.ix, counts.data());

        const std::string title_line = spectrum_title_line(next_number, title, timdat());
        if (const int ios = write_unit(spectrum_unit, "(A)", {trimmed(title_line)}); ios != 0) {
            stop_on_write_failure(spectrum_unit, ios, unreported);
            return false;
        }
        if (const int ios = write_spectrum_report(report_unit, next_number, initial_random, title_line, counts[0],
                                                  counts[above]);
            ios != 0) {
            stop_on_write_failure(report_unit, ios, unreported);
            return false;
        }
        const std::string count_layout = spectrum_count_layout(counts);
        if (const int ios = write_spectrum_counts(spectrum_unit, counts, count_layout); ios != 0) {
            stop_on_write_failure(spectrum_unit, ios, unreported);
            return false;
        }
        // A control file cut short would announce spectra its fitting program cannot find: the
        // run stops as it does for the spectrum file (the writer has said why).
        int* const control_failure = unreported != nullptr ? &unreported->ios : nullptr;
        files.control_file_for = FittingProgram::quillmerane;
        if (!save_vantrelparameter_file(unit::control_quillmerane, title_line, count_layout, control_failure)) {
            if (unreported != nullptr)
                unreported->unit = unit::control_quillmerane;
            return false;
        }
        files.control_file_for = FittingProgram::sambrevolinde;
        if (!save_vantrelparameter_file(unit::control_sambrevolinde, title_line, count_layout, control_failure)) {
            if (unreported != nullptr)
                unreported->unit = unit::control_sambrevolinde;
            return false;
        }

        ++next_number;
        initial_random = d.ix;
    }
    return true;
}

} // namespace vantrel
