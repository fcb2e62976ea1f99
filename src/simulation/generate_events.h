#pragma once
// The hot path of the spectrum generator: the event loop and the background loop. Everything
// the loops need per event is worked out once per dataset into an EventModel, so that an event
// costs only its draws, its logarithm (and exponential for a log-normal component) and one
// increment, with no allocation.
//
// The arithmetic is fixed so that a dataset and a seed give the same spectra everywhere: every
// value precomputed here is a subexpression that the per-event formula evaluates on its own
// (FWHM / (CHATIM x unit FWHM) before the product with the deviate, ln of the median before the
// sum), so the events see bit for bit the values they would see if each were computed per event.

#include <array>
#include <cstdint>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "simulation/current_dataset.h"
#include "simulation/generate_counts.h"
#include "simulation/random_numbers.h"

namespace vantrel {

// The FWHM of a unit Gaussian, 2 sqrt(2 ln 2), to the precision the spectra are made with.
inline constexpr double unit_gaussian_fwhm = 2.3548200450309493;

struct EventModel {
    int nlife = 0;    // 1 to 8
    int ngauss = 0;   // 1 to 5
    std::int32_t nchan = 0;
    double t0 = 0.0;
    double chatim = 0.0;
    // Cumulative intensities C(1..nlife) and D(1..ngauss) as fractions.
    std::array<double, max_lifetimes> lifetime_cumulative{};
    std::array<double, max_gaussians> gaussian_cumulative{};
    std::array<double, max_lifetimes> tau{};
    std::array<double, max_lifetimes> log_median{};  // ln of the log-normal median
    std::array<double, max_lifetimes> shape{};       // > 0 for a log-normal component
    std::array<double, max_gaussians> jitter_scale{};  // FWHM / (CHATIM x unit FWHM), channels
    std::array<double, max_gaussians> shift_channels{};  // SHIFT / CHATIM
};

// The model of the working dataset, with the log-normal medians and shapes already set up.
// Expects counts and values that generation_fault() accepts.
EventModel make_event_model(const CurrentDataset& dataset, std::span<const double> logn_median,
                            std::span<const double> logn_shape);

// The index (0-based) of the first cumulative value above u; a draw at or above the last one
// (sums that only reach 100 % within rounding) goes to the last entry. Branch-free.
inline int first_above(double u, const double* cumulative, int count)
{
    int chosen = count - 1;
    for (int i = count - 2; i >= 0; --i)
        chosen = u < cumulative[i] ? i : chosen;
    return chosen;
}

// x, or +0.0 for anything not above 0 (not a number included), without a branch: compilers
// keep a branch for a comparison with a constant 0, so on SSE2 the maximum is asked for by name.
inline double positive_part(double x)
{
#if defined(__SSE2__)
    // MAXSD gives its second operand, here 0, when the first is not a number.
    return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(x), _mm_setzero_pd()));
#else
    return x > 0.0 ? x : 0.0;
#endif
}

// The channel of a position x in channels: below 1.0 (and not a number) channel 0, at or above
// nchan + 1 channel nchan + 1, otherwise the integer part. Never converts an out-of-range value.
// A maximum and a minimum and no branch: x comes at the end of the event's longest chain of
// arithmetic, and a branch on it would hold back the next event's work until it is known.
inline std::int32_t channel_of(double x, std::int32_t nchan)
{
    const double above = static_cast<double>(nchan) + 1.0;
    x = positive_part(x);  // everything below 1.0 truncates to channel 0
    x = x < above ? x : above;
    return static_cast<std::int32_t>(x);
}

// Counts `events` lifetime events into counts[0 .. nchan+1], advancing the generator state and
// the kept normal deviate. The state must be valid (1 to 2147483646), as every state is that
// uniran has left from a seed the generator accepts.
void count_lifetime_events(const EventModel& model, std::int64_t events, std::int32_t& ix,
                           NormalDeviateState& normal, ChannelCount* counts);

// Counts `events` background events, evenly over channels 1 .. nchan. The state must be valid.
void count_background_events(std::int32_t nchan, std::int64_t events, std::int32_t& ix, ChannelCount* counts);

// Stochastic rounding of a count: its integer part, plus one when the fraction exceeds one draw.
// Always makes exactly one step; a value of 0 or less gives 0. Expects a value below 2^31.
std::int64_t stochastic_count(double value, std::int32_t& ix);

} // namespace vantrel
