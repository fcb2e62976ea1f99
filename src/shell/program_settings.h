#pragma once
// The program's own settings: version, folders, documentation and web targets, the start file,
// the start-up choice and the recent-file lists. Texts are fixed-length and blank-padded.

#include "common/fixed_text.h"
#include "common/record_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::shell {

inline constexpr int recent_count = 8;
inline constexpr std::size_t name_length = max_name_length;   // 260

inline constexpr std::string_view web_site = "https://korvane.example.org/";
inline constexpr std::string_view web_documentation = "https://korvane.example.org/documentation/";
inline constexpr std::string_view local_documentation_name = "Korvane.pdf";
inline constexpr std::string_view no_data = " - no data -";

using RecentList = std::array<std::string, recent_count>;

struct ProgramSettings {
    std::string version = padded("1.44", 10);
    std::string version_date = padded("21-jun-2021", 20);
    std::string about_text = padded("Simulation of positron lifetime spectra for the Korvane fitting programs", 100);
    std::string web_address = padded(web_site, 100);
    std::string doc_path = padded(web_documentation, name_length);   // the local file when it exists
    std::string program_dir = blank_name();   // folder of the program file, ending in a separator
    std::string ini_dir = blank_name();       // folder of the settings file, ending in a separator
    std::string start_file = blank_name();    // the parameter file to open at start
    bool lstart_empty = false;                // begin the next start with an empty dataset
    RecentList recent_sim = blank_list();     // recent parameter files, 1 the most recent
    std::string speclist_file = padded(no_data, name_length);
    RecentList recent_vtl = blank_list();     // recent spectrum-list files
    bool llinear = false;                     // the graph's count axis is linear
    std::int32_t nlife_max = 8;               // upper end of the lifetime-count up-down

    static std::string blank_name() { return std::string(name_length, ' '); }
    static RecentList blank_list()
    {
        RecentList list;
        list.fill(blank_name());
        return list;
    }
};

ProgramSettings& program_settings();
// Back to the start values; for start-up and tests.
void reset_program_settings();

} // namespace vantrel::shell
