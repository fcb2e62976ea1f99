#pragma once
// The random numbers of the spectrum generator. The uniform generator keeps no state of its own:
// the caller's 32-bit integer is the state (in a run, ix of the working dataset), so a dataset with
// a given initial random number gives the same spectra on every machine. Integer arithmetic,
// operation order and precision below are fixed for that reason.
//
// Everything here is inline over a state passed by reference, or in the generator's loops over a
// folded copy of it (FoldedUniran): the generator calls these for every event, millions of times
// per spectrum.

#include <array>
#include <cmath>
#include <cstdint>

namespace vantrel {

inline constexpr std::int32_t uniran_modulus = 2147483647;

// One step of the minimal-standard generator (multiplier 16807, modulus 2^31 - 1) by Schrage's
// decomposition, so that 32-bit signed arithmetic never overflows. Returns state / (2^31 - 1),
// in (0, 1) for the valid states 1 to 2147483646; states 0 and 2147483647 step to 2147483647 and
// stay there with 1.0, so a run must never start from them.
inline double uniran(std::int32_t& state)
{
    const std::int32_t k = state / 127773;
    state = 16807 * (state - k * 127773) - 2836 * k;
    if (state <= 0)
        state += uniran_modulus;
    return static_cast<double>(state) / 2147483647.0;
}

// The same step for the valid states 1 to 2147483646 by one 64-bit product and a fold: as
// 2^31 = 1 modulo 2^31 - 1, the high bits of the product add to its low 31 bits. The fold leaves
// a word congruent to the state but up to 16807 above the modulus; it never equals the modulus
// and feeds the next fold as it is, so the serial chain of steps is a product and an addition.
// folded_state() gives the state itself, the integer uniran would hold.
inline std::uint32_t fold_step(std::uint32_t word)
{
    const std::uint64_t product = static_cast<std::uint64_t>(word) * 16807u;
    return static_cast<std::uint32_t>((product & 0x7FFFFFFFu) + (product >> 31));
}

inline std::int32_t folded_state(std::uint32_t word)
{
    constexpr std::uint32_t modulus = uniran_modulus;
    return static_cast<std::int32_t>(word > modulus ? word - modulus : word);
}

// uniran over a folded word, for the generator's loops. Only for a valid state (1 to
// 2147483646): from 0 or 2^31 - 1 it would not stay at 2^31 - 1 as uniran does. Every state that
// uniran leaves from a state the generator accepts is valid.
class FoldedUniran {
public:
    explicit FoldedUniran(std::int32_t valid_state) : word_(static_cast<std::uint32_t>(valid_state)) {}

    double operator()()
    {
        word_ = fold_step(word_);
        return static_cast<double>(folded_state(word_)) / 2147483647.0;
    }
    // A step whose uniform deviate is not needed.
    void skip() { word_ = fold_step(word_); }
    std::int32_t state() const { return folded_state(word_); }

private:
    std::uint32_t word_;
};

// The kept half of the normal-deviate pair. It lives for the whole process: a run that makes an
// odd number of normar calls leaves the kept deviate to the first call of the next run.
struct NormalDeviateState {
    std::int32_t flag = 1;  // > 0: draw a new pair; otherwise return the kept deviate
    double v2 = 0.0;        // second coordinate of the last accepted pair
    double f = 0.0;         // factor of that pair
};

// One standard normal deviate by the polar method, the two deviates of a pair on two successive
// calls, from the uniform deviates of `next_uniform` (uniran on a state, or a FoldedUniran).
// Every second call makes two or more steps; the others make none.
template <class UniformSource>
inline double normar(UniformSource& next_uniform, NormalDeviateState& kept)
{
    double g;
    if (kept.flag > 0) {
        double v1;
        double r;
        do {
            v1 = 2.0 * next_uniform() - 1.0;
            kept.v2 = 2.0 * next_uniform() - 1.0;
            r = v1 * v1 + kept.v2 * kept.v2;
        } while (r > 1.0);
        kept.f = std::sqrt(-2.0 * std::log(r) / r);
        g = v1 * kept.f;
    } else {
        g = kept.v2 * kept.f;
    }
    kept.flag = -kept.flag;
    return g;
}

inline double normar(std::int32_t& state, NormalDeviateState& kept)
{
    auto next_uniform = [&state] { return uniran(state); };
    return normar(next_uniform, kept);
}

// The same with the process-wide kept deviate of the generator state.
double normar(std::int32_t& state);

// Conversion between the two descriptions of a log-normal lifetime distribution: a median M and
// shape S give the mean M exp(S^2 / 2) and the deviation mean sqrt(exp(S^2) - 1).
inline constexpr int kandlu_median_from_mean = 1;  // median and shape from mean and deviation
inline constexpr int kandlu_mean_from_median = 2;  // mean and deviation from median and shape

// Any other mode changes nothing. Mode 1 with a mean of 0 gives a median of 0 and an infinite
// shape (IEEE arithmetic, no trap); the generator only calls it for positive lifetimes.
inline void kandlu(double& mean, double& deviation, double& median, double& shape, int mode)
{
    if (mode == kandlu_median_from_mean) {
        const double a = mean * mean;
        const double b = deviation * deviation + a;
        median = a / std::sqrt(b);
        shape = std::sqrt(std::log(b / a));
    } else if (mode == kandlu_mean_from_median) {
        const double e = std::exp(shape * shape * 0.5);
        mean = e * median;
        deviation = std::sqrt(e * e - 1.0) * mean;
    }
}

// State of uniranx beyond the caller's integer. The shuffle table starts empty, without any
// warm-up pass, so its first 32 or so outputs differ from a generator that fills its table first.
struct UniranxState {
    std::int32_t state2 = 123456789;
    std::int32_t last = 0;
    std::array<std::int32_t, 32> table{};
};

// L'Ecuyer's combined generator with a 32-entry shuffle table; at most 0.99999988.
inline double uniranx(std::int32_t& state, UniranxState& own)
{
    std::int32_t k = state / 53668;
    state = 40014 * (state - k * 53668) - 12211 * k;
    if (state < 0)
        state += 2147483563;

    k = own.state2 / 52774;
    own.state2 = 40692 * (own.state2 - k * 52774) - 3791 * k;
    if (own.state2 < 0)
        own.state2 += 2147483399;

    const std::size_t j = static_cast<std::size_t>(own.last / 67108862);
    own.last = own.table[j] - own.state2;
    own.table[j] = state;
    if (own.last < 1)
        own.last += 2147483562;

    return std::fmin(own.last * 4.656613057391769e-10, 0.99999988);
}

// The minimal-standard step by a 16-bit split: the same sequence as uniran for states 1 to
// 2147483646; state 0 stays 0 with 0.0.
inline double unirany(std::int32_t& state)
{
    const std::uint32_t word = static_cast<std::uint32_t>(state);
    const std::uint32_t lo = 16807u * (word & 0xFFFFu);
    const std::uint32_t hi = 16807u * (word >> 16);
    std::uint32_t x = (hi % 32768u) * 65536u + lo + hi / 32768u;
    if (x >= 2147483648u)
        x -= 2147483647u;
    state = static_cast<std::int32_t>(x);
    return static_cast<double>(x) / 2147483647.0;
}

} // namespace vantrel
