/*
 * Builds known parameter sets in the shared working dataset and dataset table for parameter-file
 * tests, compares two sets field by field, and makes byte inputs and a comma-decimal global
 * locale. make_example_set writes every working field and only then stores it as row 1.
 * expect_same_set compares the common fields, then rows up to the expected count. Within each row
 * it compares only the Gaussians and lifetimes the expected row counts, capped at the array
 * bounds.
 */
#include "parameter_file_fixture.h"

#include <clocale>
#include <filesystem>

#include "common/fixed_text.h"

namespace vantrel::testing {

namespace {

// A numeric facet with a comma as decimal point and a dot between digit groups of three, so
// formatting or parsing that follows the global C++ locale sees the wrong separators.
class CommaDecimalPoint final : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

void make_example_set()
{
    CurrentDataset& work = current_dataset();
    assign_fixed(work.title, "Test");
    work.nchan = 1024;
    work.area = 1000000.0;
    work.backgr = 10.0;
    work.t0 = 100.0;
    work.chatim = 0.025;
    work.ngauss = 1;
    work.fwhm[0] = 0.2;
    work.omega[0] = 100.0;
    work.shift[0] = 0.0;
    work.nlife = 2;
    work.tau[0] = 0.125;
    work.tau[1] = 0.4;
    work.sigma[0] = 0.0;
    work.sigma[1] = 0.0;
    work.rint[0] = 70.0;
    work.rint[1] = 30.0;
    work.ix = 12345;
    work.true_random = false;
    work.nspec = 1;
    work.autonr = false;
    work.nextnr = 1;
    // Comes after every field is set, so row 1 holds the whole example rather than a partly filled
    // one.
    store_as_row(1);
}

void set_dataset_count(int ndatasets)
{
    dataset_table().ndatasets = ndatasets;
}

void store_as_row(int k)
{
    store_dataset(k);
    // Only raises the count: storing row 2 into a table of 5 rows leaves 5.
    if (dataset_table().ndatasets < k)
        dataset_table().ndatasets = k;
}

void expect_same_set(const DatasetTable& expected, const CurrentDataset& expected_work, const DatasetTable& actual,
                     const CurrentDataset& actual_work)
{
    EXPECT_EQ(actual.ndatasets, expected.ndatasets);
    EXPECT_EQ(actual.nchan_all, expected.nchan_all);
    EXPECT_EQ(trimmed(actual_work.title), trimmed(expected_work.title));
    EXPECT_EQ(actual_work.t0, expected_work.t0);
    EXPECT_EQ(actual_work.true_random, expected_work.true_random);
    // Also bounded by max_datasets so a count larger than the arrays cannot index past them; a
    // mismatched count has already failed the check above.
    for (int k = 0; k < expected.ndatasets && k < max_datasets; ++k) {
        SCOPED_TRACE("dataset " + std::to_string(k + 1));
        const auto r = static_cast<std::size_t>(k);
        EXPECT_EQ(actual.area_t[r], expected.area_t[r]);
        EXPECT_EQ(actual.backgr_t[r], expected.backgr_t[r]);
        EXPECT_EQ(actual.chatim_t[r], expected.chatim_t[r]);
        EXPECT_EQ(actual.ngauss_t[r], expected.ngauss_t[r]);
        // Slots past the expected Gaussian count are not compared, so stale values there do not
        // fail the test.
        for (int i = 0; i < expected.ngauss_t[r] && i < max_gaussians; ++i) {
            const auto g = static_cast<std::size_t>(i);
            EXPECT_EQ(actual.fwhm_t[r][g], expected.fwhm_t[r][g]) << "Gaussian " << i + 1;
            EXPECT_EQ(actual.omega_t[r][g], expected.omega_t[r][g]) << "Gaussian " << i + 1;
            EXPECT_EQ(actual.shift_t[r][g], expected.shift_t[r][g]) << "Gaussian " << i + 1;
        }
        EXPECT_EQ(actual.nlife_t[r], expected.nlife_t[r]);
        for (int i = 0; i < expected.nlife_t[r] && i < max_lifetimes; ++i) {
            const auto l = static_cast<std::size_t>(i);
            EXPECT_EQ(actual.tau_t[r][l], expected.tau_t[r][l]) << "lifetime " << i + 1;
            EXPECT_EQ(actual.sigma_t[r][l], expected.sigma_t[r][l]) << "lifetime " << i + 1;
            EXPECT_EQ(actual.rint_t[r][l], expected.rint_t[r][l]) << "lifetime " << i + 1;
        }
        EXPECT_EQ(actual.ix_t[r], expected.ix_t[r]);
        EXPECT_EQ(actual.nspec_t[r], expected.nspec_t[r]);
        EXPECT_EQ(actual.nextnr_t[r], expected.nextnr_t[r]);
        EXPECT_EQ(actual.autonr_t[r], expected.autonr_t[r]);
    }
}

std::string example_file_bytes()
{
    // Two steps up from the test data folder, then examples/example.sim: a data folder of
    // root/tests/data gives root/examples/example.sim.
    const std::filesystem::path data = VANTREL_TEST_DATA;
    return read_bytes(data.parent_path().parent_path() / "examples" / "example.sim");
}

std::string crlf_lines(std::initializer_list<std::string_view> lines)
{
    std::string bytes;
    for (const std::string_view line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// The locale owns the facet and deletes it with its last copy.
DecimalCommaLocale::DecimalCommaLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPoint)))
{
    // The C library's own number conversions as well, where such a locale is installed.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
}

DecimalCommaLocale::~DecimalCommaLocale()
{
    // Sets the C numeric locale to "C" whatever it was before, then puts back the C++ global
    // locale that the constructor replaced.
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(previous_);
}

} // namespace vantrel::testing
