#pragma once
// Reading a simulation parameter file into the working dataset and the dataset table: the tagged
// layout that the program writes, and the older untagged layout in both of its variants.

#include <string_view>

#include "simulation/parameter_view.h"

namespace vantrel {

// Reads the named file. Returns true when the file was read to its end, or at once when the name
// is blank (only the hand-off group is then disabled). Every problem is reported to the user
// here; the callers decide what replaces a set that failed to load: a failed read leaves the rows
// stored up to the failing block, the dataset count including that block and the working
// dataset holding what was read of it.
//
// Besides the data the reader refreshes the controls of the view (hand-off group, dataset
// selector, after an older file the seed field and True random, and at the end the spectrum-file
// line), the spectrum file of the run files (the parameter file's folder and name with ".dat")
// and the state and data parts of the status bar.
bool load_vantrel(std::string_view name, ParameterView& view);

} // namespace vantrel
