#include "simulation/generate_events.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

EventModel make_event_model(const CurrentDataset& dataset, std::span<const double> logn_median,
                            std::span<const double> logn_shape)
{
    EventModel model;
    model.nlife = std::clamp(dataset.nlife, 0, max_lifetimes);
    model.ngauss = std::clamp(dataset.ngauss, 0, max_gaussians);
    model.nchan = dataset.nchan;
    model.t0 = dataset.t0;
    model.chatim = dataset.chatim;

    double sum = 0.0;
    for (int i = 0; i < model.nlife; ++i) {
        sum += dataset.rint[i] / 100.0;
        model.lifetime_cumulative[i] = sum;
        model.tau[i] = dataset.tau[i];
        model.shape[i] = logn_shape[i];
        // Only a log-normal component takes the logarithm of its median; a sharp one may hold
        // any old median.
        model.log_median[i] = logn_shape[i] > 0.0 ? std::log(logn_median[i]) : 0.0;
    }
    sum = 0.0;
    for (int i = 0; i < model.ngauss; ++i) {
        sum += dataset.omega[i] / 100.0;
        model.gaussian_cumulative[i] = sum;
        model.jitter_scale[i] = dataset.fwhm[i] / (dataset.chatim * unit_gaussian_fwhm);
        model.shift_channels[i] = dataset.shift[i] / dataset.chatim;
    }
    return model;
}

namespace {

// The event loop, once for datasets with a log-normal component and once for those without, so
// that a dataset of sharp lifetimes does not test for a distribution on every event.
template <bool AnyLogNormal>
void count_events(const EventModel& model, std::int64_t events, std::int32_t& ix, NormalDeviateState& normal,
                  ChannelCount* counts)
{
    // Locals, so that the state stays in registers for the whole loop.
    FoldedUniran uniform(ix);
    NormalDeviateState kept = normal;
    const int nlife = model.nlife;
    const int ngauss = model.ngauss;
    const std::int32_t nchan = model.nchan;
    const double t0 = model.t0;
    const double chatim = model.chatim;

    for (std::int64_t k = 0; k < events; ++k) {
        // With one component its draw decides nothing: the step is made, the deviate not formed.
        int j = 0;
        if (nlife > 1)
            j = first_above(uniform(), model.lifetime_cumulative.data(), nlife);
        else
            uniform.skip();
        double tau = model.tau[j];
        if (AnyLogNormal && model.shape[j] > 0.0) {
            const double g = normar(uniform, kept);
            tau = std::exp(model.log_median[j] + g * model.shape[j]);
        }
        const double u2 = uniform();
        const double t = -(std::log(u2) * tau / chatim);
        int m = 0;
        if (ngauss > 1)
            m = first_above(uniform(), model.gaussian_cumulative.data(), ngauss);
        else
            uniform.skip();
        const double g2 = normar(uniform, kept);
        double x = t + t0;
        x += model.jitter_scale[m] * g2;
        x += model.shift_channels[m];
        x += 1.0;
        ++counts[channel_of(x, nchan)];
    }

    ix = uniform.state();
    normal = kept;
}

} // namespace

void count_lifetime_events(const EventModel& model, std::int64_t events, std::int32_t& ix,
                           NormalDeviateState& normal, ChannelCount* counts)
{
    const auto shapes = std::span(model.shape).first(static_cast<std::size_t>(model.nlife));
    if (std::any_of(shapes.begin(), shapes.end(), [](double shape) { return shape > 0.0; }))
        count_events<true>(model, events, ix, normal, counts);
    else
        count_events<false>(model, events, ix, normal, counts);
}

void count_background_events(std::int32_t nchan, std::int64_t events, std::int32_t& ix, ChannelCount* counts)
{
    FoldedUniran uniform(ix);
    const double channels = static_cast<double>(nchan);
    for (std::int64_t k = 0; k < events; ++k) {
        const double u = uniform();
        // u stays below 1 for every valid state, so this is 1 .. nchan; the bound only guards the counts.
        const auto channel = static_cast<std::int32_t>(channels * u + 1.0);
        ++counts[std::min(channel, nchan)];
    }
    ix = uniform.state();
}

std::int64_t stochastic_count(double value, std::int32_t& ix)
{
    const double u = uniran(ix);
    if (!(value > 0.0))
        return 0;
    const auto whole = static_cast<std::int64_t>(value);
    return value - static_cast<double>(whole) > u ? whole + 1 : whole;
}

} // namespace vantrel
