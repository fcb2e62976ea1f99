/*
 * Tests the generator's event rules: channel_of maps a position to a channel, first_above picks a
 * lifetime or Gaussian component from cumulative intensities, stochastic_count turns an expected
 * count into a whole number, and count_lifetime_events and count_background_events add events into
 * counts of nchan + 2 channels, 0 below the spectrum and nchan + 1 above it. Every draw advances
 * the random state passed by reference, and normar can keep a second normal deviate in
 * NormalDeviateState for a later call, so the tests check the exact number of steps as well as the
 * counts. The loop test holds count_lifetime_events, run in blocks, to plain_lifetime_events, a
 * direct spelling of the same rules.
 */
#include "simulation/generate_events.h"

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace vantrel {
namespace {

struct ChannelCase {
    double x;
    std::int32_t channel;
};

void PrintTo(const ChannelCase& c, std::ostream* os) { *os << "x = " << c.x; }

class ChannelRuleTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelRuleTest, PutsEveryPositionIntoAChannelOf0ToNchanPlus1)
{
    // With nchan 20, any x below 1, NaN included, goes to channel 0, x of 21 or more to 21, and
    // everything between to its whole part: 20.999 gives 20.
    EXPECT_EQ(GetParam().channel, channel_of(GetParam().x, 20));
}

constexpr double infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Boundaries, ChannelRuleTest,
    ::testing::Values(
        ChannelCase{0.999, 0},
        ChannelCase{1.0, 1},
        ChannelCase{1.999, 1},
        ChannelCase{2.0, 2},
        ChannelCase{20.999, 20},
        ChannelCase{21.0, 21},       // nchan + 1: above the spectrum
        ChannelCase{1.0e12, 21},
        ChannelCase{infinity, 21},
        ChannelCase{0.0, 0},
        ChannelCase{-0.5, 0},        // truncation would give channel 0 only by luck
        ChannelCase{-5.0, 0},
        ChannelCase{-1.0e300, 0},
        ChannelCase{-infinity, 0},
        ChannelCase{std::numeric_limits<double>::quiet_NaN(), 0}),
    testing::PrintedCases{});

struct PickCase {
    std::vector<double> cumulative;
    double u;
    int index;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << "u = " << c.u << " over " << c.cumulative.size(); }

class ComponentPickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(ComponentPickTest, TakesTheFirstCumulativeValueAboveTheDraw)
{
    const PickCase& c = GetParam();
    // first_above returns the first index whose cumulative value lies strictly above u, and the
    // last index when none does, so a draw in the gap left by intensities short of 100 % still
    // gets a component.
    EXPECT_EQ(c.index, first_above(c.u, c.cumulative.data(), static_cast<int>(c.cumulative.size())));
}

INSTANTIATE_TEST_SUITE_P(Draws, ComponentPickTest,
    ::testing::Values(
        PickCase{{1.0}, 0.5, 0},
        PickCase{{0.8, 1.0}, 0.0, 0},
        PickCase{{0.8, 1.0}, 0.79999, 0},
        PickCase{{0.8, 1.0}, 0.8, 1},              // strictly below
        PickCase{{0.3, 0.6, 1.0}, 0.45, 1},
        PickCase{{0.3, 0.6, 1.0}, 0.6, 2},
        // Intensities that add up to 100 % only within 1e-5: a draw at or above the last
        // cumulative value goes to the last component.
        PickCase{{0.5, 0.99999}, 0.99999, 1},
        PickCase{{0.5, 0.99999}, 0.999995, 1},
        PickCase{{0.2, 0.4, 0.6, 0.8, 0.99999}, 0.9999999, 4},
        PickCase{{0.99999}, 0.999999, 0},
        // Cumulative values that fall (a negative intensity): still the first one above.
        PickCase{{0.7, 0.5, 1.0}, 0.6, 0},
        PickCase{{0.5, 0.3, 1.0}, 0.4, 0}),
    testing::PrintedCases{});

TEST(StochasticCountTest, RoundsUpWhenTheFractionExceedsOneDraw)
{
    // From state 1 the first draw is 7.8e-06, from 16807 it is 0.1315, from 282475249 0.7556.
    struct Case {
        double value;
        std::int32_t state;
        std::int64_t count;
    };
    // The count is the whole part, plus one when the fraction exceeds the single draw: 12.76 has
    // fraction 0.76 above 0.7556 and gives 13, while 12.75 gives 12. A value of zero or below
    // gives 0 but still takes its draw.
    const Case cases[] = {
        {0.3, 1, 1},           // 0.3 > 7.8e-06
        {0.3, 16807, 1},       // 0.3 > 0.1315
        {0.3, 282475249, 0},   // 0.3 < 0.7556
        {0.0, 1, 0},
        {-0.5, 1, 0},          // no lifetime events, whatever the draw
        {-3.0e9, 1, 0},
        {5.0, 1, 5},           // no fraction: never rounded up
        {12.76, 282475249, 13},
        {12.75, 282475249, 12},
        {2147483647.5, 1, 2147483648},  // held in 64 bits
    };
    for (const Case& c : cases) {
        std::int32_t state = c.state;
        std::int32_t expected_state = c.state;
        // Advancing a copy of the seed with uniran itself checks that every case, zero, negative
        // and whole values included, takes exactly one step.
        uniran(expected_state);
        EXPECT_EQ(c.count, stochastic_count(c.value, state)) << c.value << " from " << c.state;
        EXPECT_EQ(expected_state, state) << "exactly one step for " << c.value;
    }
}

// One 0.4 ns lifetime and one Gaussian over 1024 channels; sigma_shape 0 makes the lifetime sharp,
// a positive one draws it log-normally from the median and shape passed in.
EventModel one_sharp_lifetime(double sigma_shape)
{
    CurrentDataset d;
    d.nlife = 1;
    d.tau = {0.4};
    d.rint = {100.0};
    d.ngauss = 1;
    d.fwhm = {0.25};
    d.omega = {100.0};
    d.nchan = 1024;
    d.t0 = 200.0;
    d.chatim = 0.025;
    const std::array<double, max_lifetimes> median = {0.39};
    const std::array<double, max_lifetimes> shape = {sigma_shape};
    return make_event_model(d, median, shape);
}

TEST(LifetimeEventsTest, ASharpLifetimeDrawsThreeUniformsAndOneNormalDeviatePerEvent)
{
    // With a deviate kept, a sharp event's only normal draw (the jitter) uses it: three steps.
    std::vector<ChannelCount> counts(1026, 0);
    std::int32_t state = 4711;
    // Flag -1 marks a deviate as kept; a sharp event takes three uniform steps (component, decay
    // time, Gaussian) and uses the kept deviate for its jitter, leaving the flag at 1.
    NormalDeviateState kept{-1, 0.5, 1.0};
    count_lifetime_events(one_sharp_lifetime(0.0), 1, state, kept, counts.data());

    std::int32_t expected = 4711;
    for (int i = 0; i < 3; ++i)
        uniran(expected);
    EXPECT_EQ(expected, state);
    EXPECT_EQ(1, kept.flag);
}

TEST(LifetimeEventsTest, ALogNormalLifetimeDrawsASecondNormalDeviate)
{
    std::vector<ChannelCount> counts(1026, 0);
    std::int32_t state = 4711;
    NormalDeviateState kept{-1, 0.5, 1.0};
    count_lifetime_events(one_sharp_lifetime(0.2), 1, state, kept, counts.data());

    // The lifetime takes the kept deviate; the jitter draws a new pair (at least two steps).
    std::int32_t three_steps = 4711;
    for (int i = 0; i < 3; ++i)
        uniran(three_steps);
    EXPECT_NE(three_steps, state);
    // The fresh pair drawn for the jitter leaves its second deviate kept, so the flag is back at
    // -1.
    EXPECT_EQ(-1, kept.flag);
}

TEST(LifetimeEventsTest, EveryEventIsCountedOnceWithinTheCounts)
{
    // A guard value on either side of the counts must stay untouched whatever the positions.
    std::vector<ChannelCount> storage(1026 + 2, 0);
    std::int32_t state = 987654;
    NormalDeviateState kept;
    // The counts start one element in, so a channel below 0 or above nchan + 1 would hit a guard;
    // the 1026 slots are channels 0 to 1025 for nchan 1024.
    count_lifetime_events(one_sharp_lifetime(0.0), 20000, state, kept, storage.data() + 1);

    std::int64_t sum = 0;
    for (std::size_t i = 1; i <= 1026; ++i)
        sum += storage[i];
    EXPECT_EQ(20000, sum);
    EXPECT_EQ(0, storage.front());
    EXPECT_EQ(0, storage.back());
}

// The event rules written out plainly: the division form of every step, each deviate formed,
// the component searches and the channel rule as branches.
void plain_lifetime_events(const EventModel& m, std::int64_t events, std::int32_t& ix, NormalDeviateState& kept,
                           ChannelCount* counts)
{
    // The same rule as first_above, written as a search: the first index with u strictly below the
    // cumulative value, else the last.
    const auto first_below = [](double u, const auto& cumulative, int count) {
        for (int i = 0; i < count; ++i) {
            if (u < cumulative[i])
                return i;
        }
        return count - 1;
    };
    for (std::int64_t k = 0; k < events; ++k) {
        // Per event the draws come in this order: component, a normal deviate only for a
        // log-normal lifetime, decay, Gaussian, jitter; the fast loop must keep it step for step
        // for the states to agree.
        const int j = first_below(uniran(ix), m.lifetime_cumulative, m.nlife);
        double tau = m.tau[j];
        if (m.shape[j] > 0.0)
            tau = std::exp(m.log_median[j] + normar(ix, kept) * m.shape[j]);
        // -ln u times tau is an exponential decay time in ns; dividing by chatim turns it into
        // channels.
        const double t = -(std::log(uniran(ix)) * tau / m.chatim);
        const int g = first_below(uniran(ix), m.gaussian_cumulative, m.ngauss);
        double x = t + m.t0;
        x += m.jitter_scale[g] * normar(ix, kept);
        x += m.shift_channels[g];
        // The + 1 makes a position of t0 channels land in channel t0 + 1 under the rule below,
        // leaving channel 0 for everything under 1.
        x += 1.0;
        std::int32_t channel;
        if (x < 1.0)
            channel = 0;
        else if (x >= m.nchan + 1.0)
            channel = m.nchan + 1;
        else
            channel = static_cast<std::int32_t>(x);
        ++counts[channel];
    }
}

struct LoopCase {
    const char* name;
    CurrentDataset dataset;
    std::int32_t seed;
    NormalDeviateState kept;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

CurrentDataset loop_dataset(int nlife, std::array<double, max_lifetimes> sigma, int ngauss)
{
    CurrentDataset d;
    d.nchan = 60;
    d.t0 = 2.5;  // prompt events fall below channel 1 and long lifetimes beyond channel 60
    d.chatim = 0.05;
    d.nlife = nlife;
    d.tau = {0.9, 0.18, 2.5, 0.3};
    d.sigma = sigma;
    // Intensities adding to 99.99999 %, as in the component-pick cases, let some draws fall past
    // the last cumulative value; with four lifetimes the fourth has intensity 0.
    d.rint = nlife == 1 ? std::array<double, max_lifetimes>{100.0} : std::array<double, max_lifetimes>{50.0, 30.0, 19.99999, 0.0};
    d.ngauss = ngauss;
    d.fwhm = {0.2, 0.3, 0.5};
    d.omega = ngauss == 1 ? std::array<double, max_gaussians>{100.0} : std::array<double, max_gaussians>{70.0, 20.0, 10.0};
    d.shift = {0.0, -0.04, 0.07};
    return d;
}

class LifetimeLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LifetimeLoopTest, GivesTheCountsAndStatesOfThePlainRules)
{
    const LoopCase& c = GetParam();
    std::array<double, max_lifetimes> median{};
    std::array<double, max_lifetimes> shape{};
    // Only lifetimes with a nonzero sigma get a median and shape from kandlu; sharp ones keep 0,
    // which selects the sharp rule.
    for (int i = 0; i < c.dataset.nlife; ++i) {
        double mean = c.dataset.tau[i];
        double deviation = c.dataset.sigma[i];
        if (deviation != 0.0)
            kandlu(mean, deviation, median[i], shape[i], kandlu_median_from_mean);
    }
    const EventModel model = make_event_model(c.dataset, median, shape);

    std::vector<ChannelCount> fast(62, 0);
    std::vector<ChannelCount> plain(62, 0);
    std::int32_t fast_state = c.seed;
    std::int32_t plain_state = c.seed;
    NormalDeviateState fast_kept = c.kept;
    NormalDeviateState plain_kept = c.kept;
    // In blocks, as the generator calls it between progress steps.
    for (int block = 0; block < 4; ++block)
        count_lifetime_events(model, 25001, fast_state, fast_kept, fast.data());
    plain_lifetime_events(model, 4 * 25001, plain_state, plain_kept, plain.data());

    // Counts, generator state and every field of the kept deviate must agree exactly, not just
    // statistically.
    EXPECT_EQ(plain, fast);
    EXPECT_EQ(plain_state, fast_state);
    EXPECT_EQ(plain_kept.flag, fast_kept.flag);
    EXPECT_EQ(plain_kept.v2, fast_kept.v2);
    EXPECT_EQ(plain_kept.f, fast_kept.f);
    // Both outside channels must receive events, so the clamping of the channel rule is exercised
    // in every case.
    EXPECT_GT(fast.front(), 0) << "no event below the spectrum";
    EXPECT_GT(fast.back(), 0) << "no event above the spectrum";
}

// Seeds and starting kept states vary, so the first normal draw both uses a kept deviate and
// generates a pair; one case includes a negative sigma.
INSTANTIATE_TEST_SUITE_P(Datasets, LifetimeLoopTest,
    ::testing::Values(
        LoopCase{"one_sharp_lifetime_one_gaussian", loop_dataset(1, {}, 1), 1, {}},
        LoopCase{"sharp_lifetimes_three_gaussians_from_a_kept_deviate", loop_dataset(3, {}, 3), 2147483646,
                 {-1, 0.25, 1.5}},
        LoopCase{"one_log_normal_of_three", loop_dataset(3, {0.0, 0.1, 0.0}, 3), 127773, {}},
        LoopCase{"every_lifetime_log_normal_one_gaussian", loop_dataset(3, {0.05, -0.1, 0.8}, 1), 1622650073,
                 {-1, -0.5, 0.75}},
        LoopCase{"one_log_normal_lifetime", loop_dataset(1, {0.04}, 2), 12345, {}},
        LoopCase{"four_lifetimes_four_gaussians", loop_dataset(4, {0.0, 0.0, 0.3, 0.05}, 4), 833, {}}),
    testing::NamedCases{});

TEST(BackgroundEventsTest, FallEvenlyIntoChannels1ToNchan)
{
    // 100000 events over 10 channels average 10000 each; 500 allows about five standard deviations
    // of roughly 95 counts, and channels 0 and 11 must stay empty.
    std::vector<ChannelCount> counts(12, 0);  // channels 0 .. 11 for 10 channels
    std::int32_t state = 1;
    count_background_events(10, 100000, state, counts.data());

    EXPECT_EQ(0, counts[0]);
    EXPECT_EQ(0, counts[11]);
    for (std::size_t channel = 1; channel <= 10; ++channel)
        EXPECT_NEAR(10000, counts[channel], 500) << "channel " << channel;
}

TEST(BackgroundEventsTest, TakeTheChannelFromOneStepEach)
{
    // From state 1: 7.8e-06 -> channel 1, 0.1315 -> 3, 0.7556 -> 16 of 20.
    std::vector<ChannelCount> counts(22, 0);
    std::int32_t state = 1;
    count_background_events(20, 3, state, counts.data());

    // One step per event; the channel is int(nchan x u + 1), so 0.1315 x 20 + 1 = 3.63 gives 3 and
    // 0.7556 x 20 + 1 gives 16.
    EXPECT_EQ(1622650073, state);
    EXPECT_EQ(1, counts[1]);
    EXPECT_EQ(1, counts[3]);
    EXPECT_EQ(1, counts[16]);
}

} // namespace
} // namespace vantrel
