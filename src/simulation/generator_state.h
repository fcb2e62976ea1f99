#pragma once
// Engine values that live for the whole process, from the first simulation run to exit: the kept
// normal deviate, the log-normal parameters of each lifetime component and the letters written to
// the control files. Nothing resets them between runs; tests reset them through
// reset_generator_state().

#include <array>
#include <string>

#include "simulation/current_dataset.h"
#include "simulation/random_numbers.h"

namespace vantrel {

struct GeneratorState {
    NormalDeviateState normar;  // the kept deviate of normar
    UniranxState uniranx;
    std::array<double, max_lifetimes> logn_median{};  // median of each lifetime component
    std::array<double, max_lifetimes> logn_shape{};   // shape; 0 for a sharp lifetime
    std::string lifetime_flags = std::string(max_lifetimes, ' ');  // one letter per component
};

GeneratorState& generator_state();
void reset_generator_state();

} // namespace vantrel
