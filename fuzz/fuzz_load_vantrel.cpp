// The parameter-file reader on any bytes, both layouts; the file lives in a RAM-backed folder.

#include <cstdint>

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
    load_vantrel(folder.write("set.sim", bytes), view);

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
