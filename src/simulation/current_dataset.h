#pragma once
// The working dataset: the one dataset that is being edited, saved or simulated, in double
// precision. Every editor, file reader and writer and the spectrum generator work on this record;
// the other datasets of the parameter set rest in the dataset table.

#include <array>
#include <cstdint>
#include <string>

namespace vantrel {

inline constexpr int max_lifetimes = 8;
inline constexpr int max_gaussians = 5;
inline constexpr std::size_t title_length = 80;

struct CurrentDataset {
    // Only the first nlife entries of the lifetime arrays and the first ngauss entries of the
    // Gaussian arrays belong to the dataset; the others keep whatever they held before.
    std::array<double, max_lifetimes> sigma{};  // ns, log-normal standard deviation; 0 = sharp
    std::array<double, max_lifetimes> rint{};   // %, intensity of each lifetime component
    std::array<double, max_lifetimes> tau{};    // ns, (mean) lifetime
    std::array<double, max_gaussians> shift{};  // ns, shift of each Gaussian
    std::array<double, max_gaussians> omega{};  // %, intensity of each Gaussian
    std::array<double, max_gaussians> fwhm{};   // ns, full width at half maximum
    double t0 = 0.0;      // channels; one value for the whole parameter set
    double backgr = 0.0;  // counts per channel
    double area = 0.0;    // counts without background
    double chatim = 0.0;  // ns per channel
    bool lognormal = false;  // some sigma above 0; set by the file reader and the lifetime dialog
    std::int32_t nextnr = 0;  // number of the next spectrum, 1 to 99999
    std::int32_t ix = 0;      // random generator state; as a parameter the initial random number
    std::int32_t nspec = 0;   // spectra to generate, 1 to 100
    std::int32_t nchan = 0;   // channels per spectrum; one value for the whole parameter set
    std::int32_t nlife = 0;   // lifetime components, 1 to 8
    std::int32_t ngauss = 0;  // Gaussians, 1 to 5
    std::string title = std::string(title_length, ' ');  // 80 characters, blank-padded; one per set
    bool autonr = false;       // automatic spectrum numbering of this dataset
    bool true_random = false;  // start each run from the clock; one value for the whole set
};

CurrentDataset& current_dataset();
// Back to a zeroed record with a blank title; for tests.
void reset_current_dataset();

} // namespace vantrel
