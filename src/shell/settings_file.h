#pragma once
// The settings file Vantrel.ini: key=value records under section headers, read once at start-up
// and written once at Exit. Reading and writing here move bytes to and from the records
// (ProgramSettings, PageSetup, the parameter file's name, the next spectrum number); what
// belongs to windows (placement, check marks) is handed back for the caller to apply.

#include "common/page_setup.h"
#include "shell/program_settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::shell {

inline constexpr std::string_view settings_file_default_name = "Vantrel.ini";

// The most of the settings file that is read: the program writes a few kilobytes, and a file of
// any size, or one that grows while it is read, costs no more at start-up than this much.
inline constexpr std::int64_t settings_read_limit = 1024 * 1024;

// The main window's normal (restored) rectangle, its placement flags and its show command, as
// the "Window=" record holds them.
struct WindowPlacement {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t flags = 0;
    std::int32_t show_command = 1;

    bool operator==(const WindowPlacement&) const = default;
};

namespace show_command {
inline constexpr std::int32_t normal = 1;
inline constexpr std::int32_t minimized = 2;
inline constexpr std::int32_t maximized = 3;
} // namespace show_command
inline constexpr std::int32_t restore_to_maximized = 2;   // placement flag of a minimised, maximised window

// What reading found that the records do not hold.
struct SettingsRead {
    bool opened = false;            // the file could be opened (and was read to its end or a bad record)
    bool start_empty_read = false;  // a "Start_empty=" line: the menu's marks follow lstart_empty
    bool linear_read = false;       // a "Linear=" line: the graph's "L" box follows llinear
    std::optional<WindowPlacement> window;   // the last "Window=" line that could be read
};

// Reads the named file on the settings unit. A missing file is no failure: nothing changes and
// opened is false. The file is read to the size it had at open, and of a larger file only its
// lines within the first settings_read_limit bytes; the Ctrl-Z, form feeds or NULs that end it
// are its end, past the limit too. Lines it cannot use are skipped and reported once for the
// file: a single one as "Wrong ini-line: ", "Wrong ini-parameter: " or "Illegal fontsize: " with
// the line, more as their count with the first; the bytes of text past the limit are said in
// the same message, on a line of its own: "<file> is longer than the 1048576 bytes read of a
// setup file: its last <n> bytes skipped" ("1 byte"). A font size the pages cannot show is the
// default one. The names of recent files that no longer exist are blanked; the parameter file
// named last becomes the start file unless one is set already.
SettingsRead read_settings_file(std::string_view path);

// Everything the writer puts into the file.
struct SettingsSnapshot {
    RecentList recent_sim = ProgramSettings::blank_list();
    std::string sim_file;           // empty: the parameters were changed and not saved
    std::int32_t nextnr = 0;
    bool start_empty = false;
    PageSetup page;                 // the two fonts and the four margins
    WindowPlacement window;
};

// The snapshot of the records as they stand, with the window's placement.
SettingsSnapshot settings_snapshot(bool parameters_changed, const WindowPlacement& window);

// Writes the snapshot to the file through a temporary file beside it, replaced by one rename
// only after every record and the close have succeeded; the old file stays as it was on any
// failure, which is reported once with the file's name and the system's reason. True when
// the file now holds the snapshot.
bool write_settings_file(std::string_view path, const SettingsSnapshot& snapshot);

} // namespace vantrel::shell
