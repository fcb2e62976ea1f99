#pragma once
// The numeric ids of the commands. A menu item, its toolbar button, its accelerator and the main
// window's hidden push button share one id; the parameter page's buttons and check boxes have
// theirs.

namespace vantrel::shell {

inline constexpr int CMD_EXIT = 2;
inline constexpr int CMD_ABOUT = 1080;
inline constexpr int CMD_ANALYSE_QUILLMERANE = 1085;
inline constexpr int CMD_CHANGE_RESOLUTION = 1086;
inline constexpr int CMD_ANALYSE_SAMBREVOLINDE = 1087;
inline constexpr int CMD_NEW_PROJECT = 1282;
inline constexpr int CMD_ADD_DATASET = 1283;
inline constexpr int CMD_CHANGE_LIFETIMES = 1288;
inline constexpr int CMD_STARTUP_EMPTY = 1335;
inline constexpr int CMD_STARTUP_PREVIOUS = 1336;
inline constexpr int CMD_TRUE_RANDOM = 1339;
inline constexpr int CMD_AUTO_NUMBER = 1511;
inline constexpr int CMD_PRINT = 30006;
inline constexpr int CMD_PAGE_SETUP = 30007;
inline constexpr int CMD_SAVE_AS = 30010;
inline constexpr int CMD_SAVE_RESULT = 30011;
inline constexpr int CMD_SAVE_DATASET_AS = 30017;
inline constexpr int CMD_REMOVE_DATASET = 30018;
inline constexpr int CMD_SHOW_PARAMETER_FILE = 30019;
inline constexpr int CMD_RECENT_1 = 30021;
inline constexpr int CMD_RECENT_8 = 30028;
inline constexpr int CMD_SHOW_LOG = 30031;
inline constexpr int CMD_DELETE_TEMP_FILES = 30033;
inline constexpr int CMD_WEBSITE = 30034;
inline constexpr int CMD_DOCUMENTATION = 30036;
inline constexpr int CMD_OPTIONS = 30042;
inline constexpr int CMD_SHOW_SPECTRUM_FILE = 30045;
inline constexpr int CMD_SHOW_TABLE_FILE = 30046;
inline constexpr int CMD_SHOW_REPORT = 30047;
inline constexpr int CMD_SIMULATE = 30053;
inline constexpr int CMD_LOAD = 30054;

// Controls of the main window that several commands address.
namespace main_control {
inline constexpr int tabs = 1074;             // MAIN_TABS
inline constexpr int dataset_updown = 1132;   // DATASET_SELECTOR: the up-down
inline constexpr int dataset_count = 1131;    // DATASET_SELECTOR: the count after "out of"
inline constexpr int parameter_file = 1056;   // the parameter file's name
inline constexpr int changed_marker = 1359;   // "*" while the parameters are unsaved
} // namespace main_control

} // namespace vantrel::shell
