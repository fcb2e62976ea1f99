/*
 * Gives the working dataset either the starting values of a new set or the bare values left after
 * a failed load. After a failed load it also cuts the dataset table down to one stored empty
 * dataset, with the main window's selector showing one of one.
 */
#include "shell/new_dataset.h"

#include "common/fixed_text.h"
#include "shell/page_parameter_view.h"
#include "simulation/dataset_table.h"

namespace vantrel::shell {

void set_new_dataset_values(CurrentDataset& d)
{
    assign_fixed(d.title, "Untitled");
    d.nchan = 100;
    d.nspec = 1;
    d.nextnr = 1;
    d.ix = 10000;
    d.ngauss = 1;
    d.fwhm[0] = 0.01f;
    d.omega = {100.0, 0.0, 0.0, 0.0, 0.0};
    d.shift[0] = 0.0;
    d.nlife = 1;
    d.tau[0] = 0.1f;
    d.rint[0] = 100.0;
    d.t0 = 30.0;
    d.chatim = 0.02f;
    d.area = 10000.0;
    d.backgr = 0.0;
}

void set_empty_dataset_values(CurrentDataset& d)
{
    assign_fixed(d.title, "Untitled");
    d.t0 = 0.0;
    d.nchan = 0;
    d.nspec = 0;
    d.chatim = 0.0;
    d.ngauss = 0;
    d.nlife = 0;
    d.area = 0.0;
    d.ix = 10000;
    d.backgr = 0.0;
}

void keep_one_empty_dataset()
{
    DatasetTable& table = dataset_table();
    set_empty_dataset_values(current_dataset());
    table.ndatasets = 1;
    table.idataset = 1;
    store_dataset(1);
    show_dataset_selector(1, 1);
}

} // namespace vantrel::shell
