#pragma once
// The values a new dataset starts with, and those a set that failed to load is left with.

#include "simulation/current_dataset.h"

namespace vantrel::shell {

// One Gaussian, one lifetime and an untitled set of 100 channels. Sigma, the switches and the
// components beyond the first keep their values.
void set_new_dataset_values(CurrentDataset& dataset);

// What a failed load leaves in the working copy: no channels, spectra or components.
void set_empty_dataset_values(CurrentDataset& dataset);

// What a failed load leaves of the set, whatever the reader got to: one empty dataset, and the
// dataset selector saying so.
void keep_one_empty_dataset();

} // namespace vantrel::shell
