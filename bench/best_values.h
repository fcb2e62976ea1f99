#pragma once
// The least value each measured case reached over the repetitions of a benchmark program, for the
// summary it prints against its target: the least is the run least disturbed by the machine.

#include <algorithm>
#include <map>
#include <string>

namespace vantrel::bench {

inline std::map<std::string, double>& best_values()
{
    static std::map<std::string, double> best;
    return best;
}

inline void keep_best(const std::string& name, double value)
{
    auto [it, inserted] = best_values().emplace(name, value);
    if (!inserted)
        it->second = std::min(it->second, value);
}

} // namespace vantrel::bench
