#pragma once
// The simulation report (.out): per dataset a block with the parameters used, per spectrum its
// number, initial random number, title line and the events that fell outside it. Every routine
// returns the IOS word of the first record that failed (0 when all were written), so that the
// caller can stop the run and say so.

#include <cstdint>
#include <string_view>

#include "simulation/generate_counts.h"

namespace vantrel {

// The parameter block of the working dataset, written before any draw of the dataset.
int inputlog(int unit, std::string_view title);

// The records of one spectrum: its number (all its digits above 99999), the generator state at
// its first draw, its title line, and the outlier counts when either is above 0.
int write_spectrum_report(int unit, std::int32_t number, std::int32_t initial_random, std::string_view title_line,
                          ChannelCount below, ChannelCount above);

} // namespace vantrel
