#pragma once
// The "Spectrum simulator" page: the working dataset in edit fields, its components as read-only
// rows, the seed, the next run's spectrum file.
//
//   show_vantrelparameters();               // after every change of the dataset or the count
//   save_vantrelparameters();               // a field was left: the page into the working copy
//   if (!check_vantrelparameters()) return; // before storing, adding, switching, simulating

#include "common/dialog_fields.h"

#include <map>
#include <string>

namespace vantrel::shell {

// Control ids of the page.
namespace page_control {
inline constexpr int next_number = 1012;
inline constexpr int auto_number = 1511;
inline constexpr int title = 1055;
inline constexpr int channels = 1327;
inline constexpr int area = 1207;
inline constexpr int background = 1009;
inline constexpr int time_zero = 1010;
inline constexpr int time_scale = 1025;
inline constexpr int seed = 1014;
inline constexpr int true_random = 1339;
inline constexpr int spectra = 1008;
inline constexpr int gaussians = 1032;
inline constexpr int lifetimes = 1041;
inline constexpr int fwhm_1 = 1156;        // row "FWHM (ns)", columns 1-5
inline constexpr int omega_1 = 1164;       // row "Intensities (%)" of the resolution function
inline constexpr int shift_1 = 1139;       // row "Shifts (ns)"
inline constexpr int tau_1 = 1108;         // row "Lifetimes (ns)", columns 1-8
inline constexpr int sigma_1 = 1399;       // row "Sigma (ns)"
inline constexpr int rint_1 = 1131;        // row "Intensities (%)" of the lifetimes
inline constexpr int spectrum_file = 1017; // the next run's spectrum file
inline constexpr int handoff_label = 1413;
inline constexpr int handoff_or = 1506;
} // namespace page_control

// What the next-run spectrum file does when the page is shown: it follows the parameter file's
// name, except during a run, which has named it already.
enum class SpectrumFileName { follow_parameter_file, keep };

void show_vantrelparameters(SpectrumFileName spectrum_file = SpectrumFileName::follow_parameter_file);
void save_vantrelparameters();
bool check_vantrelparameters();

// What the page keeps of its own fields: the values behind the texts it wrote, and the bad text
// of each field it has warned about, so that leaving fields again does not repeat the warning.
struct PageFieldMemory {
    ShownValues shown;
    std::map<int, std::string> warned;
};
PageFieldMemory& page_field_memory();
void reset_page_field_memory();

// The values of the whole set that the page holds (title, channels, time zero, True random)
// into the working copy, quietly: a field whose text does not read leaves its value as it was.
void save_set_values();

// The working copy into the current row, and the page counted as stored.
void store_current_row();

// The page's edits since it was last stored; see ChangeState::page_edited.
void mark_page_edited();

} // namespace vantrel::shell
