#pragma once
// Whether the parameters differ from the last parameter file loaded or saved, shown as "*" beside
// the file's name, and whether the page holds edits that are not yet in the dataset table.

namespace vantrel::shell {

struct ChangeState {
    bool lchanged = false;
    // A field of the parameter page was edited since the page was last stored into its row: a
    // refresh that reloads the row must store the page first, or the edit is lost.
    bool page_edited = false;
};

ChangeState& change_state();
void reset_change_state();

} // namespace vantrel::shell
