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

enum class LoadOutcome {
    loaded,           // read to its end (or a blank name)
    failed,           // a parameter file that could not be read; the reason was shown
    not_parameters,   // no parameter file at all (such bytes, a pipe or device); one message named it
};

// load_vantrel(), telling a file that is no parameter file from one that failed: a caller says
// nothing more about the first, whose one message has named it. A file with NUL or other
// control bytes besides TABs in a record the reader takes, and a file taken as the tagged layout
// whose first lines hold no known tag, are no parameter files, and nor is a pipe or device in
// the file's place (refused before a byte is read). Ctrl-Z, form-feed or NUL padding that runs to
// the end of the file is the file's end.
LoadOutcome read_parameter_file(std::string_view name, ParameterView& view);

} // namespace vantrel
