#pragma once
// Saving the whole parameter set (title and every dataset of the table) as a simulation
// parameter file in the tagged layout.

#include <cstdint>
#include <string_view>

namespace vantrel {

// Writes the set to the named file. Everything goes first to "Vantrel$$.tmp" in the target's
// folder; only when every record and the close have succeeded does one rename put it in the
// target's place, so a failed save leaves the old file as it was. Failures are reported to the
// user here; the result is true only when the target now holds the set.
//
// What a save changes in the set: a blank title becomes "Untitled"; the stored initial random
// number of every dataset takes the sign of True random (negative when set, an initial number
// of 0 then becoming -10000 so that the file reads back with True random on). On return the
// working dataset holds the last dataset written and the path parts hold the target's split.
bool save_parameter_file(std::string_view name);

// The initial random number as a save stores it: its magnitude, negative when True random is
// set. 0 with True random becomes -10000; the most negative integer keeps its sign or becomes the
// largest positive one.
std::int32_t signed_initial_random_number(std::int32_t ix, bool true_random);

} // namespace vantrel
