/*
 * Keeps one process-wide GeneratorState, built on first use, resettable, and feeds its kept
 * deviate to normar.
 */
#include "simulation/generator_state.h"

namespace vantrel {

GeneratorState& generator_state()
{
    static GeneratorState state;
    return state;
}

void reset_generator_state()
{
    generator_state() = GeneratorState{};
}

double normar(std::int32_t& state)
{
    // All callers share this kept deviate, so their draws continue one sequence.
    return normar(state, generator_state().normar);
}

} // namespace vantrel
