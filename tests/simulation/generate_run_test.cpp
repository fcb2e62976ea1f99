// Whole runs into real files, compared byte for byte with files written out by hand.
//
// The counts were worked out event by event from the generator's rules, independently of this
// code: from the initial random number, each step of the minimal-standard generator, the polar
// normal deviates, the component and Gaussian picks, the decay time -(ln u2 x tau / CHATIM), the
// jitter FWHM / (CHATIM x 2.3548200450309493) x g2, x = t + T0 + jitter + SHIFT / CHATIM + 1
// and the channel rule; then the background channels int(NCHAN x u + 1). Every position is
// far from a channel boundary, so no rounding detail can move an event. The event lists are in
// the comments; the records follow the report's and control files' layouts column by column.
// To regenerate a reference deliberately, work the events out again the same way; never copy
// the program's own output into it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/file_units.h"
#include "common/progress.h"
#include "simulation/current_dataset.h"
#include "simulation/generator_state.h"
#include "simulation/run_driver.h"
#include "simulation/run_files.h"
#include "support/fixed_clock.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

namespace vantrel {
namespace {

std::string records(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

std::string padded_title(std::string_view title)
{
    std::string text(title);
    text.resize(title_length, ' ');
    return text;
}

constexpr LocalTime stamp_time{2021, 6, 21, 14, 3, 7, 250};
const std::string stamp = "14:03:07.25 21-JUN-21";

class GenerateRunTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        reset_file_units();
        reset_current_dataset();
        reset_generator_state();
        reset_run_files();
        reset_progress_state();
    }

    testing::TempFolder folder;
    testing::FixedClock clock{stamp_time};
    testing::ScriptedMessages messages;
};

// 20 channels, T0 5, 0.1 ns per channel, area 3 (always three events), background 0.25 (five
// events), lifetimes 0.2 ns (60 %) and 0.5 ns (40 %), one Gaussian of 0.1 ns; seed 12345; three
// spectra numbered from 99.
CurrentDataset three_spectra_from_99()
{
    CurrentDataset d;
    d.nchan = 20;
    d.t0 = 5.0;
    d.chatim = 0.1;
    d.area = 3.0;
    d.backgr = 0.25;
    d.nlife = 2;
    d.tau = {0.2, 0.5};
    d.rint = {60.0, 40.0};
    d.ngauss = 1;
    d.fwhm = {0.1};
    d.omega = {100.0};
    d.ix = 12345;
    d.nextnr = 99;
    d.nspec = 3;
    d.title = padded_title("Golden run");
    return d;
}

std::string quillmerane_entry(const std::string& path, const std::string& title_line)
{
    return records({
        "QUILLMERANE DATA BLOCK 1: OUTPUT OPTIONS",
        "0000",
        "QUILLMERANE DATA BLOCK 2: SPECTRUM",
        "        20",
        "(10i8)",
        path,
        title_line,
        " 0 0",
        "QUILLMERANE DATA BLOCK 3: CHANNEL RANGES. TIME SCALE. TIME-ZERO.",
        "         1",
        "        20",
        "         0",
        "        20",
        "  0.100000",
        "G",
        "     5.000",
        "QUILLMERANE DATA BLOCK 4: RESOLUTION FUNCTION",
        "         1",
        "    0.1000",
        "   100.000",
        "    0.0000",
        "QUILLMERANE DATA BLOCK 5: LIFETIMES AND INTENSITY CONSTRAINTS",
        "         2",
        "GG",
        "    0.2000    0.5000",
        "FF",
        "    0.0000    0.0000",
        "         0",
        "QUILLMERANE DATA BLOCK 6: BACKGROUND CONSTRAINTS",
        "         0",
        "QUILLMERANE DATA BLOCK 7: AREA CONSTRAINTS",
        "         0",
        "QUILLMERANE DATA BLOCK 8: SOURCE CORRECTION",
        "         0",
    });
}

std::string sambrevolinde_entry(const std::string& path, const std::string& title_line)
{
    return records({
        "SAMBREVOLINDE DATA BLOCK 1: OUTPUT OPTIONS",
        "0000",
        "SAMBREVOLINDE DATA BLOCK 2: SPECTRUM",
        "        20",
        "(10i8)",
        path,
        title_line,
        " 0 0",
        "SAMBREVOLINDE DATA BLOCK 3: CHANNEL RANGES. TIME SCALE. TIME-ZERO.",
        "         1",
        "        20",
        "         0",
        "        20",
        "  0.100000",
        "     5.000",
        "SAMBREVOLINDE DATA BLOCK 4: RESOLUTION FUNCTION",
        "         1",
        "G",
        "    0.1000",
        "   100.000",
        "F",
        "    0.0000",
        "SAMBREVOLINDE DATA BLOCK 5: LIFETIMES AND INTENSITY CONSTRAINTS",
        "         2",
        "GG",
        "    0.2000    0.5000",
        "         0",
        "SAMBREVOLINDE DATA BLOCK 6: BACKGROUND CONSTRAINTS",
        "         0",
    });
}

TEST_F(GenerateRunTest, ThreeSpectraNumberedFrom99GiveTheFilesWorkedOutByHand)
{
    // Spectrum 99, from 12345: events at x = 22.708 (0.5 ns; above the spectrum), 11.837 (0.5 ns),
    // 6.072 (0.2 ns); background in channels 1, 6, 4, 18, 5.
    // Spectrum 100, from 449112039: events at 6.152, 9.622, 6.149 (all 0.5 ns); background 2, 19,
    // 18, 8, 3.
    // Spectrum 101, from 227397275: events at 8.641 (0.2 ns), 8.646 (0.5 ns), 7.188 (0.2 ns);
    // background 11, 2, 12, 4, 14. The generator ends at 1431563226.
    const testing::RunOutput run = testing::run_datasets(folder, {three_spectra_from_99()});

    ASSERT_TRUE(run.completed);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(102, current_dataset().nextnr);
    EXPECT_EQ(1431563226, current_dataset().ix);
    EXPECT_EQ(3, run.counter);

    const std::string line99 = "00099 Golden run " + stamp;
    const std::string line100 = "00100 Golden run " + stamp;
    const std::string line101 = "00101 Golden run " + stamp;

    EXPECT_EQ(records({
                  line99,
                  "       1       0       0       1       1       2       0       0       0       0",
                  "       1       0       0       0       0       0       0       1       0       0",
                  "",
                  line100,
                  "       0       1       1       0       0       2       0       1       1       0",
                  "       0       0       0       0       0       0       0       1       1       0",
                  "",
                  line101,
                  "       0       1       0       1       0       0       1       2       0       0",
                  "       1       1       0       1       0       0       0       0       0       0",
                  "",
              }),
              run.spectrum);

    EXPECT_EQ(records({
                  "",
                  " *****************************************************************",
                  " Parameters used in spectrum generation with header:",
                  " Golden run",
                  "",
                  " Next spectrum number:               99",
                  " Number of spectrum channels:        20",
                  "",
                  " Resolution function",
                  " Fwhm(ns):                   0.10000",
                  " Intensities(%):           100.00000",
                  " Shifts(ns):                 0.00000",
                  "",
                  " Lifetime components",
                  " Lifetimes(ns):              0.20000   0.50000",
                  " Intensities(%):            60.00000  40.00000",
                  "",
                  " Background:                 0.25000",
                  "",
                  " Time-zero channel:          5.00000",
                  "",
                  " Time scale (ns/ch):         0.10000",
                  "",
                  " Input area without backgr:      3.0000000E+00",
                  "",
                  " Initial random number:        12345",
                  "",
                  " Input area with background:     8.0000000E+00",
                  "",
                  " Number of generated spectra:                3",
                  " -----------------------------------------------------------------",
                  "",
                  " Generating spectrum no.   99. with initial random number: 12345",
                  line99,
                  " Outliers below and above spectrum:         0         1",
                  "",
                  " Generating spectrum no.  100. with initial random number: 449112039",
                  line100,
                  "",
                  " Generating spectrum no.  101. with initial random number: 227397275",
                  line101,
              }),
              run.report);

    EXPECT_EQ(quillmerane_entry(run.spectrum_path, line99) + quillmerane_entry(run.spectrum_path, line100) +
                  quillmerane_entry(run.spectrum_path, line101),
              run.quillmerane);
    EXPECT_EQ(sambrevolinde_entry(run.spectrum_path, line99) + sambrevolinde_entry(run.spectrum_path, line100) +
                  sambrevolinde_entry(run.spectrum_path, line101),
              run.sambrevolinde);
}

// Two datasets in one run; 16 channels, T0 0.5 and 0.05 ns per channel for both.
// Dataset 1: area 3, no background, a log-normal 0.1 ns (sigma 0.05, 60 %) and a sharp 0.25 ns
// (40 %), Gaussians 0.08 ns (70 %) and 0.2 ns shifted by -0.1 ns (30 %); seed 833; one spectrum.
// Dataset 2: area 1.3, background 0.5, lifetimes 0.1 (50 %), 0.3 with sigma -0.02 (30 %) and
// 1.0 ns (20 %), one Gaussian of 0.1 ns; two spectra numbered from 7.
std::vector<CurrentDataset> two_datasets()
{
    CurrentDataset first;
    first.nchan = 16;
    first.t0 = 0.5;
    first.chatim = 0.05;
    first.area = 3.0;
    first.backgr = 0.0;
    first.nlife = 2;
    first.tau = {0.1, 0.25};
    first.sigma = {0.05, 0.0};
    first.rint = {60.0, 40.0};
    first.ngauss = 2;
    first.fwhm = {0.08, 0.2};
    first.omega = {70.0, 30.0};
    first.shift = {0.0, -0.1};
    first.ix = 833;
    first.nextnr = 1;
    first.nspec = 1;
    first.title = padded_title("Two sets");

    CurrentDataset second = first;
    second.area = 1.3;
    second.backgr = 0.5;
    second.nlife = 3;
    second.tau = {0.1, 0.3, 1.0};
    second.sigma = {0.0, -0.02, 0.0};
    second.rint = {50.0, 30.0, 20.0};
    second.ngauss = 1;
    second.fwhm = {0.1};
    second.omega = {100.0};
    second.shift = {0.0};
    second.ix = 5;  // not used: the generator state runs on from dataset 1
    second.nextnr = 7;
    second.nspec = 2;
    return {first, second};
}

TEST_F(GenerateRunTest, TwoDatasetsRunOnOneRandomSequenceAndGiveTheFilesWorkedOutByHand)
{
    // Dataset 1, spectrum 1 from 833: three events of the log-normal component (lifetimes 0.0734,
    // 0.0712, 0.0472 ns) at x = -1.540 (Gaussian 2; below), 5.176 (Gaussian 2), -3.148
    // (Gaussian 2; below); no background draws. Generator at 1644578890, no deviate kept.
    // Dataset 2, spectrum 7 from 1644578890: two events, 0.1 ns at 2.458 and 0.332 ns (sigma
    // -0.02 acts as 0.02) at 17.975 (above); background 9, 3, 7, 16, 2, 9, 6, 13.
    // Spectrum 8 from 1682320876: one event, 0.304 ns at 2.465; background 8, 16, 2, 16, 5, 12,
    // 5, 12. The generator ends at 1605644959 with one normal deviate kept.
    const testing::RunOutput run = testing::run_datasets(folder, two_datasets());

    ASSERT_TRUE(run.completed);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(9, current_dataset().nextnr);
    EXPECT_EQ(1605644959, current_dataset().ix);
    EXPECT_EQ(-1, generator_state().normar.flag);

    const std::string line1 = "00001 Two sets " + stamp;
    const std::string line7 = "00007 Two sets " + stamp;
    const std::string line8 = "00008 Two sets " + stamp;
    EXPECT_EQ(records({
                  line1,
                  "       0       0       0       0       1       0       0       0       0       0",
                  "       0       0       0       0       0       0",
                  "",
                  line7,
                  "       0       2       1       0       0       1       1       0       2       0",
                  "       0       0       1       0       0       1",
                  "",
                  line8,
                  "       0       2       0       0       2       0       0       1       0       0",
                  "       0       2       0       0       0       2",
                  "",
              }),
              run.spectrum);

    const auto block = [](std::vector<std::string> middle) {
        std::vector<std::string> lines = {
            "",
            " *****************************************************************",
            " Parameters used in spectrum generation with header:",
            " Two sets",
            "",
        };
        lines.insert(lines.end(), middle.begin(), middle.end());
        lines.push_back(" -----------------------------------------------------------------");
        return lines;
    };
    std::vector<std::string> report = block({
        " Next spectrum number:                1",
        " Number of spectrum channels:        16",
        "",
        " Resolution function",
        " Fwhm(ns):                   0.08000   0.20000",
        " Intensities(%):            70.00000  30.00000",
        " Shifts(ns):                 0.00000  -0.10000",
        "",
        " Lifetime components",
        " Lifetimes(ns):              0.10000   0.25000",
        " Sigma(ns):                  0.05000   0.00000",
        " Intensities(%):            60.00000  40.00000",
        "",
        " Background:                 0.00000",
        "",
        " Time-zero channel:          0.50000",
        "",
        " Time scale (ns/ch):         0.05000",
        "",
        " Input area without backgr:      3.0000000E+00",
        "",
        " Initial random number:          833",
        "",
        " Input area with background:     3.0000000E+00",
        "",
        " Number of generated spectra:                1",
    });
    for (const std::string& line : std::vector<std::string>{
             "",
             " Generating spectrum no.    1. with initial random number: 833",
             line1,
             " Outliers below and above spectrum:         2         0",
         })
        report.push_back(line);
    for (const std::string& line : block({
             " Next spectrum number:                7",
             " Number of spectrum channels:        16",
             "",
             " Resolution function",
             " Fwhm(ns):                   0.10000",
             " Intensities(%):           100.00000",
             " Shifts(ns):                 0.00000",
             "",
             " Lifetime components",
             " Lifetimes(ns):              0.10000   0.30000   1.00000",
             " Intensities(%):            50.00000  30.00000  20.00000",
             "",
             " Background:                 0.50000",
             "",
             " Time-zero channel:          0.50000",
             "",
             " Time scale (ns/ch):         0.05000",
             "",
             " Input area without backgr:      1.3000000E+00",
             "",
             " Initial random number:   1644578890",
             "",
             " Input area with background:     9.3000000E+00",
             "",
             " Number of generated spectra:                2",
         }))
        report.push_back(line);
    for (const std::string& line : std::vector<std::string>{
             "",
             " Generating spectrum no.    7. with initial random number: 1644578890",
             line7,
             " Outliers below and above spectrum:         0         1",
             "",
             " Generating spectrum no.    8. with initial random number: 1682320876",
             line8,
         })
        report.push_back(line);
    EXPECT_EQ(records(report), run.report);

    // The lifetime blocks of the Quillmerane entries: dataset 1 flags its log-normal component,
    // dataset 2 the component with the negative sigma.
    const std::string qmc = run.quillmerane;
    EXPECT_NE(std::string::npos, qmc.find("         2\r\nGG\r\n    0.1000    0.2500\r\nGF\r\n    0.0500    0.0000\r\n"));
    EXPECT_NE(std::string::npos,
              qmc.find("         3\r\nGGG\r\n    0.1000    0.3000    1.0000\r\nFGF\r\n    0.0000   -0.0200    0.0000\r\n"));
    EXPECT_NE(std::string::npos, run.sambrevolinde.find("         2\r\nGG\r\n    0.0800    0.2000\r\n    70.000    30.000\r\nFG\r\n"
                                                         "    0.0000   -0.1000\r\n"));
}

TEST_F(GenerateRunTest, TheKeptNormalDeviateCarriesIntoTheNextRun)
{
    // The first run ends with a deviate kept (an odd number of normal draws). A second run from
    // the same seed uses it for its first jitter and so draws on a shifted sequence.
    // Spectrum 99 from 12345: 0.5 ns at 22.369 (above), 0.2 ns at 6.288 and 6.015; background 3,
    // 7, 1, 6, 4. Spectrum 100 from 359536365: 0.5 ns at 13.336, 9.271, 11.819; background 3, 14,
    // 12, 5, 4. Spectrum 101 from 381785820: 0.2 ns at 6.558, 7.555, 7.768; background 12, 4, 14,
    // 19, 7. The generator ends at 719698254 with no deviate kept.
    testing::run_datasets(folder, {three_spectra_from_99()});
    ASSERT_EQ(-1, generator_state().normar.flag);
    const testing::RunOutput second = testing::run_datasets(folder, {three_spectra_from_99()});

    EXPECT_EQ(records({
                  "00099 Golden run " + stamp,
                  "       1       0       1       1       0       3       1       0       0       0",
                  "       0       0       0       0       0       0       0       0       0       0",
                  "",
                  "00100 Golden run " + stamp,
                  "       0       0       1       1       1       0       0       0       1       0",
                  "       1       1       1       1       0       0       0       0       0       0",
                  "",
                  "00101 Golden run " + stamp,
                  "       0       0       0       1       0       1       3       0       0       0",
                  "       0       1       0       1       0       0       0       0       1       0",
                  "",
              }),
              second.spectrum);
    EXPECT_EQ(719698254, current_dataset().ix);
    EXPECT_EQ(1, generator_state().normar.flag);
}

// A run at the limits the page lets through: 2^20 channels with time zero at a million, a time
// scale and a lifetime far beyond their fields, spectrum numbers up to 99999. Nothing that
// another program reads holds asterisks where a number belongs.
TEST_F(GenerateRunTest, ARunAtTheLimitsWritesEveryNumberWhole)
{
    CurrentDataset d = three_spectra_from_99();
    d.nchan = 1048576;
    d.t0 = 1000000.0;
    d.chatim = 1000.0;
    d.tau = {0.2, 123456.0};
    d.nextnr = 99998;
    d.nspec = 2;
    const testing::RunOutput run = testing::run_datasets(folder, {d});
    ASSERT_TRUE(run.completed);

    EXPECT_EQ(std::string::npos, run.quillmerane.find('*'));
    EXPECT_EQ(std::string::npos, run.sambrevolinde.find('*'));
    EXPECT_NE(std::string::npos, run.quillmerane.find("\r\n1000.000000\r\nG\r\n1000000.000\r\n"));
    EXPECT_NE(std::string::npos, run.sambrevolinde.find("\r\n1000.000000\r\n1000000.000\r\n"));
    EXPECT_NE(std::string::npos, run.quillmerane.find("\r\n    0.2000 123456.0000\r\n"));
    EXPECT_NE(std::string::npos, run.quillmerane.find("\r\n99999 Golden run " + stamp + "\r\n"));

    const std::string stars(65, '*');
    std::string report = run.report;
    for (std::size_t at = report.find(stars); at != std::string::npos; at = report.find(stars))
        report.erase(at, stars.size());
    EXPECT_EQ(std::string::npos, report.find('*'));
    EXPECT_NE(std::string::npos, run.report.find("\r\n Time-zero channel:       1000000.00000\r\n"));
    EXPECT_NE(std::string::npos, run.report.find("\r\n Time scale (ns/ch):      1000.00000\r\n"));
    EXPECT_NE(std::string::npos, run.report.find(" Generating spectrum no.99999. with initial random number: "));

    EXPECT_EQ(0u, run.spectrum.find("99998 Golden run " + stamp + "\r\n"));
    EXPECT_NE(std::string::npos, run.spectrum.find("\r\n99999 Golden run " + stamp + "\r\n"));
    EXPECT_EQ(std::string::npos, run.spectrum.find('*'));
}

} // namespace
} // namespace vantrel
