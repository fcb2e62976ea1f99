/*
 * One working dataset, created on first use; resetting assigns a default record.
 */
#include "simulation/current_dataset.h"

namespace vantrel {

CurrentDataset& current_dataset()
{
    static CurrentDataset dataset;
    return dataset;
}

void reset_current_dataset()
{
    current_dataset() = CurrentDataset{};
}

} // namespace vantrel
