#pragma once
// A command run once per I/O step with a failure at that step. A module adds its sweep with an
// arrange function (files and records as before the command), the command itself, and a check
// run after every failing run; the helpers below hold the checks every sweep makes.
//
//     sweep_io_faults({.arrange = [&] { ... }, .command = [&] { ... },
//                      .check = [&](const SeenStep& failed) { ... }, .watched = "set.sim"});

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/fault_plan.h"
#include "support/scripted_messages.h"

namespace vantrel::testing {

struct IoFaultSweep {
    std::function<void()> arrange;                    // before every run
    std::function<void(FaultPlan&)> command;          // the command; it may pause the plan for its caller's part
    std::function<void(const SeenStep&)> check;       // after every run whose step failed
    std::string watched;                              // only steps on files whose name contains this
    int error = ENOSPC;
};

// Runs the command once without a failure to find its steps, then once per step with that step
// failing with the error, each run after arrange, and checks after each (with a trace naming
// the step). Returns the steps of the clean run.
std::vector<SeenStep> sweep_io_faults(const IoFaultSweep& sweep);

// Every file below the folder, by its path relative to it, with its bytes.
using FolderFiles = std::map<std::string, std::string>;
FolderFiles folder_files(const std::filesystem::path& folder);

// Exactly one box was shown, naming the file and the reason the error gives.
void expect_one_message_naming(const ScriptedMessages& messages, std::string_view file, int error);

// No record-file unit is left open.
void expect_no_unit_open();

// Rows 1..ndatasets of the dataset table, the channel count and the dataset count as text, so
// that a difference shows in the failure. The current index is left out: saving loads every row
// in turn, also when it succeeds.
std::string dataset_table_text();

} // namespace vantrel::testing
