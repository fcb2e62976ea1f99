/*
 * Checks the simulation's random number generators against fixed sequences: the minimal standard
 * step uniran and its folded form, the variant unirany, the combined generator uniranx with its
 * shuffle table, the polar-method normal deviates from normar, and the log-normal conversion
 * kandlu. Each generator advances an int32 state passed by reference, so each test drives a local
 * state and compares both the state and the deviate returned. The folded form is checked against
 * the division form at the edges of the state range and over a sweep across it. normar keeps half
 * of each pair in process-wide state, so its tests reset that state before and after each test.
 */
#include "simulation/random_numbers.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/generator_state.h"
#include "support/case_names.h"

namespace vantrel {
namespace {

// One step: the state before, the state after, and the deviate uniran must return.
struct UniranStep {
    std::int32_t from;
    std::int32_t to;
    double u;
};

void PrintTo(const UniranStep& step, std::ostream* os)
{
    *os << step.from << " -> " << step.to;
}

class UniranTest : public ::testing::TestWithParam<UniranStep> {};

TEST_P(UniranTest, StepsLikeTheMinimalStandard)
{
    std::int32_t state = GetParam().from;
    const double u = uniran(state);
    EXPECT_EQ(GetParam().to, state);
    EXPECT_EQ(GetParam().u, u);
}

// The deviate is the new state divided by 2147483647, so state 1 steps to 16807. Out-of-range
// starts show the wrap: from -1 the quotient by 127773 is 0, the step gives -16807, and adding the
// modulus leaves 2147466840.
INSTANTIATE_TEST_SUITE_P(Steps, UniranTest,
    ::testing::Values(
        UniranStep{1, 16807, 7.826369259425611e-06},
        UniranStep{16807, 282475249, 0.13153778814316625},
        UniranStep{282475249, 1622650073, 0.7556053221950332},
        UniranStep{10000, 168070000, 0.07826369259425611},
        UniranStep{-1, 2147466840, 2147466840 / 2147483647.0},
        UniranStep{0, 2147483647, 1.0},
        UniranStep{2147483647, 2147483647, 1.0},
        UniranStep{2147483646, 2147466840, 2147466840 / 2147483647.0}),
    testing::PrintedCases{});

// From 0 the step gives 0, which is lifted to 2147483647; from 2147483647 the remainder 2836 times
// 16807 cancels 2836 times the quotient 16807, so it also lands on 2147483647 and returns 1.0 on
// each call.
TEST(UniranTest, BadStatesStayBad)
{
    for (std::int32_t start : {0, 2147483647}) {
        std::int32_t state = start;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(1.0, uniran(state));
            EXPECT_EQ(2147483647, state);
        }
    }
}

TEST(UniranTest, MatchesTheExactCongruenceOverALongRun)
{
    // Schrage's decomposition must agree with 16807 * state mod (2^31 - 1) in wide arithmetic.
    std::int32_t state = 987654321;
    // The 64-bit product of 16807 and the state cannot overflow, so it gives the reference value
    // exactly.
    std::int64_t exact = state;
    for (int i = 0; i < 100000; ++i) {
        uniran(state);
        exact = exact * 16807 % 2147483647;
        ASSERT_EQ(exact, state) << "step " << i;
    }
}

// The division form of the step, Schrage's decomposition, as uniran has always computed it.
std::int32_t division_form_step(std::int32_t state)
{
    // 127773 is the modulus divided by 16807 and 2836 is the remainder, which keeps every
    // intermediate value inside int32.
    const std::int32_t k = state / 127773;
    state = 16807 * (state - k * 127773) - 2836 * k;
    // A result of zero or below is lifted by the modulus back into 1 to 2147483646.
    return state <= 0 ? state + 2147483647 : state;
}

TEST(FoldedStepTest, GivesTheIntegersOfTheDivisionFormOnASampleOfValidStates)
{
    // The edges of the valid range, every state within three of a multiple of 127773 (where the
    // division form's quotient changes), and a sweep across the whole range.
    std::vector<std::int32_t> states = {1, 2, 3, 16807, 2147483644, 2147483645, 2147483646};
    // Multiples of 127773 from one up to the top of the range, each with the six states around it.
    for (std::int64_t k = 1; k * 127773 - 3 <= 2147483646; ++k) {
        for (std::int64_t d = -3; d <= 3; ++d) {
            const std::int64_t state = k * 127773 + d;
            if (state >= 1 && state <= 2147483646)
                states.push_back(static_cast<std::int32_t>(state));
        }
    }
    // The prime stride 7919 adds about 271000 states, for a total of roughly 389000.
    for (std::int64_t state = 5; state <= 2147483646; state += 7919)
        states.push_back(static_cast<std::int32_t>(state));
    ASSERT_GT(states.size(), 380000u);

    for (const std::int32_t state : states) {
        const std::uint32_t word = fold_step(static_cast<std::uint32_t>(state));
        ASSERT_EQ(division_form_step(state), folded_state(word)) << "from " << state;
        // The folded word never equals the modulus itself and stays at most 16807 above it, the
        // bound the next test relies on.
        ASSERT_NE(2147483647u, word) << "from " << state;
        ASSERT_LE(word, 2147483647u + 16807u) << "from " << state;
    }
}

TEST(FoldedStepTest, EveryWordAboveTheModulusStepsLikeItsState)
{
    // A fold leaves at most 16807 above the modulus, so the states 1 to 16807 are the only ones
    // with a second word: all of them, reduced and stepped on.
    for (std::int32_t state = 1; state <= 16807; ++state) {
        // The word that stands for the state once the modulus is added.
        const std::uint32_t word = static_cast<std::uint32_t>(state) + 2147483647u;
        ASSERT_EQ(state, folded_state(word));
        ASSERT_EQ(division_form_step(state), folded_state(fold_step(word))) << "from " << state;
    }
}

TEST(FoldedStepTest, RunsOnUnreducedWordsWithTheSequenceOfUniran)
{
    // The loops feed the folded word on without reducing it; long runs must still give uniran's
    // states and deviates, also through words above the modulus.
    int above_modulus = 0;
    for (const std::int32_t seed : {1, 127773, 127772, 2147483646, 1622650073}) {
        std::int32_t state = seed;
        std::uint32_t word = static_cast<std::uint32_t>(seed);
        FoldedUniran folded(seed);
        // The plain uniran state, the unreduced word and the FoldedUniran wrapper run side by side
        // and must agree at every step.
        for (int i = 0; i < 300000; ++i) {
            const double u = uniran(state);
            word = fold_step(word);
            above_modulus += word > 2147483647u ? 1 : 0;
            ASSERT_EQ(state, folded_state(word)) << "from " << seed << " step " << i;
            ASSERT_EQ(u, folded()) << "from " << seed << " step " << i;
            ASSERT_EQ(state, folded.state());
        }
    }
    // At least one word above the modulus must have occurred, or the run would not exercise that
    // path.
    EXPECT_GT(above_modulus, 0);
}

TEST(UniranyTest, GivesTheSameSequenceAsUniranOnValidStates)
{
    for (std::int32_t start : {1, 10000, 127773, 65535, 65536, 2147483646, 1073741824}) {
        std::int32_t a = start;
        std::int32_t b = start;
        for (int i = 0; i < 1000; ++i) {
            const double ua = uniran(a);
            const double ub = unirany(b);
            ASSERT_EQ(a, b) << "from " << start << " step " << i;
            ASSERT_EQ(ua, ub);
        }
    }
}

// unirany differs from uniran at zero: it keeps the state at 0 and returns 0.0 instead of lifting
// the state to the modulus.
TEST(UniranyTest, StateZeroStaysZero)
{
    std::int32_t state = 0;
    EXPECT_EQ(0.0, unirany(state));
    EXPECT_EQ(0, state);
}

TEST(UniranxTest, CombinedGeneratorFromAnEmptyShuffleTable)
{
    // Starts from a fresh state whose shuffle table is still empty.
    UniranxState own;
    std::int32_t state = 1;
    std::vector<double> out;
    std::vector<std::int32_t> states;
    for (int i = 0; i < 40; ++i) {
        out.push_back(uniranx(state, own));
        states.push_back(state);
    }
    // From state 1, the first step sets the state to 40014.
    EXPECT_EQ(40014, states[0]);
    EXPECT_EQ(0.6554163483485531, out[0]);
    EXPECT_EQ(1601120196, states[1]);
    EXPECT_EQ(0.20099518545185716, out[1]);
    EXPECT_EQ(0.8936223876466522, out[2]);
    EXPECT_EQ(0.3445623318142249, out[31]);
    EXPECT_EQ(0.8825805517934947, out[32]);
    EXPECT_EQ(0.3945406440347222, out[39]);
    // Each deviate lies above zero and no higher than 0.99999988.
    for (double u : out) {
        EXPECT_GT(u, 0.0);
        EXPECT_LE(u, 0.99999988);
    }
}

class NormarTest : public ::testing::Test {
protected:
    // normar keeps its second deviate in the process-wide generator state, so that state is reset
    // around every test.
    void SetUp() override { reset_generator_state(); }
    void TearDown() override { reset_generator_state(); }
};

TEST_F(NormarTest, PairsFromThePolarMethod)
{
    // From state 12345 the first pair is accepted after three rejections (eight steps).
    std::int32_t state = 12345;
    EXPECT_EQ(1.4550052697342324, normar(state));
    EXPECT_EQ(1256127050, state);
    // The second call hands back the kept half of the pair and leaves the state alone.
    EXPECT_EQ(0.4649329739610188, normar(state));
    EXPECT_EQ(1256127050, state);
    // The third call draws a new pair and moves the state on.
    EXPECT_EQ(-0.5790254729328852, normar(state));
    EXPECT_EQ(419002361, state);
    EXPECT_EQ(-1.0580380670021454, normar(state));
    EXPECT_EQ(419002361, state);
}

TEST_F(NormarTest, FirstCallDrawsAndTheSecondReturnsTheKeptHalf)
{
    std::int32_t state = 1622650073;
    std::int32_t replay = state;

    const double first = normar(state);
    // the accepted pair, drawn again by hand
    double v1;
    double v2;
    double r;
    int steps = 0;
    // Replays the polar method by hand: pairs of uniform values in (-1, 1] are drawn until the
    // point lies within the unit circle.
    do {
        v1 = 2.0 * uniran(replay) - 1.0;
        v2 = 2.0 * uniran(replay) - 1.0;
        steps += 2;
        r = v1 * v1 + v2 * v2;
    } while (r > 1.0);
    // The accepted pair is scaled by sqrt(-2 ln r / r); the first call returns v1 times this
    // factor and keeps v2 times it.
    const double f = std::sqrt(-2.0 * std::log(r) / r);
    EXPECT_GE(steps, 2);
    EXPECT_EQ(replay, state);
    EXPECT_EQ(v1 * f, first);

    const std::int32_t before_second = state;
    EXPECT_EQ(v2 * f, normar(state));
    EXPECT_EQ(before_second, state);
}

TEST_F(NormarTest, TheKeptDeviateCarriesOverToTheNextRun)
{
    // A run that made one call leaves the kept half to the next run, even from another seed.
    std::int32_t run1 = 12345;
    normar(run1);
    std::int32_t run2 = 777;
    // The kept half from run1 comes back even though run2 starts from another seed, and run2's
    // state is not touched.
    EXPECT_EQ(0.4649329739610188, normar(run2));
    EXPECT_EQ(777, run2);
    EXPECT_EQ(1, generator_state().normar.flag);  // the next call draws a new pair
    EXPECT_EQ(-0.8198136746777327, normar(run2));
    EXPECT_NE(777, run2);
}

TEST_F(NormarTest, AnExplicitStateIsIndependentOfTheProcessWideOne)
{
    NormalDeviateState kept;
    std::int32_t state = 12345;
    EXPECT_EQ(1.4550052697342324, normar(state, kept));
    // An explicit NormalDeviateState takes the kept half, so the process-wide flag stays at 1, the
    // value at which the next process-wide call draws a new pair.
    EXPECT_EQ(1, generator_state().normar.flag);
    EXPECT_EQ(0.4649329739610188, normar(state, kept));
}

TEST(KandluTest, MedianAndShapeFromMeanAndDeviation)
{
    double mean = 0.4;
    double deviation = 0.1;
    double median = 0.0;
    double shape = 0.0;
    // With mean 0.4 and deviation 0.1, the median is 0.16 / sqrt(0.16 + 0.01) and the shape is
    // sqrt(ln(1 + 0.01 / 0.16)) = sqrt(ln 1.0625).
    kandlu(mean, deviation, median, shape, kandlu_median_from_mean);
    EXPECT_EQ(0.16 / std::sqrt(0.17), median);
    EXPECT_NEAR(0.388057, median, 5e-7);
    EXPECT_NEAR(std::sqrt(std::log(1.0625)), shape, 1e-15);
    EXPECT_NEAR(0.246221, shape, 5e-7);
    EXPECT_EQ(0.4, mean);
    EXPECT_EQ(0.1, deviation);

    double negative = -0.1;
    double median2 = 0.0;
    double shape2 = 0.0;
    // The literal 1 gives the same median and shape as kandlu_median_from_mean, and a negative
    // deviation gives the same result as its positive value.
    kandlu(mean, negative, median2, shape2, 1);
    EXPECT_EQ(median, median2);
    EXPECT_EQ(shape, shape2);
}

TEST(KandluTest, MeanAndDeviationFromMedianAndShapeReverseModeOne)
{
    double mean = 0.4;
    double deviation = 0.1;
    double median = 0.0;
    double shape = 0.0;
    kandlu(mean, deviation, median, shape, 1);
    mean = 0.0;
    deviation = 0.0;
    // Mode kandlu_mean_from_median reverses mode 1 and recovers mean 0.4 and deviation 0.1 to
    // within 1e-15.
    kandlu(mean, deviation, median, shape, kandlu_mean_from_median);
    EXPECT_NEAR(0.4, mean, 1e-15);
    EXPECT_NEAR(0.1, deviation, 1e-15);
}

TEST(KandluTest, OtherModesChangeNothing)
{
    // Modes 0, 3 and -1 leave all four arguments as they were.
    for (int mode : {0, 3, -1}) {
        double mean = 1.0;
        double deviation = 2.0;
        double median = 3.0;
        double shape = 4.0;
        kandlu(mean, deviation, median, shape, mode);
        EXPECT_EQ(1.0, mean);
        EXPECT_EQ(2.0, deviation);
        EXPECT_EQ(3.0, median);
        EXPECT_EQ(4.0, shape);
    }
}

} // namespace
} // namespace vantrel
