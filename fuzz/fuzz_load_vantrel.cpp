// The parameter-file reader on any bytes, both layouts; the file lives in a RAM-backed folder. A
// Ctrl-Z at the end, or a CR more before every LF, must change nothing it reads.

#include <cstdint>
#include <string>

#include "common/file_units.h"
#include "fuzz_support.h"
#include "simulation/channel_bound.h"
#include "simulation/current_dataset.h"
#include "simulation/dataset_table.h"
#include "simulation/load_vantrel.h"
#include "simulation/parameter_view.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vantrel;
    static fuzz::RamFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::AnsweringMessages answers(0);
    NullParameterView view;
    // Every load starts from the empty dataset, as a failed load leaves it.
    reset_dataset_table();
    reset_current_dataset();
    current_dataset().ngauss = 1;
    current_dataset().nlife = 1;
    const LoadOutcome outcome = read_parameter_file(folder.write("set.sim", bytes), view);
    const std::int32_t datasets = dataset_table().ndatasets;

    // A DOS end-of-file byte after any file is its end: the file reads as it did without it.
    reset_dataset_table();
    reset_current_dataset();
    current_dataset().ngauss = 1;
    current_dataset().nlife = 1;
    std::string padded_bytes(bytes);
    padded_bytes += '\x1A';
    fuzz::require(read_parameter_file(folder.write("set.sim", padded_bytes), view) == outcome,
                  "a Ctrl-Z at the end changes nothing");
    fuzz::require(dataset_table().ndatasets == datasets, "a Ctrl-Z at the end adds no dataset");
    const std::string title = current_dataset().title;

    // CR CR LF line ends read as CR LF do: a CR more before every LF changes nothing.
    reset_dataset_table();
    reset_current_dataset();
    current_dataset().ngauss = 1;
    current_dataset().nlife = 1;
    fuzz::require(read_parameter_file(folder.write("set.sim", fuzz::with_a_cr_before_every_lf(bytes)), view) == outcome,
                  "a CR more before every LF changes nothing");
    fuzz::require(dataset_table().ndatasets == datasets && current_dataset().title == title,
                  "a CR more before every LF gives the same datasets and title");
    fuzz::require(title.find('\r') == std::string::npos, "no CR stands in the title");

    fuzz::require_no_unit_open();
    const CurrentDataset& work = current_dataset();
    const DatasetTable& table = dataset_table();
    fuzz::require(work.ngauss >= 1 && work.ngauss <= max_gaussians, "the Gaussian count stays in range");
    fuzz::require(work.nlife >= 1 && work.nlife <= max_lifetimes, "the lifetime count stays in range");
    fuzz::require(table.ndatasets >= 0 && table.ndatasets <= max_datasets, "at most 100 datasets");
    fuzz::require(work.nchan <= max_channels && table.nchan_all <= max_channels, "no more channels than the bound");
    fuzz::require(work.title.size() == title_length, "the title stays 80 characters");
    return 0;
}
