#pragma once
// What the parameter-file reader shows, on the real parameter page and main window.

#include "simulation/parameter_view.h"

namespace vantrel::shell {

class PageParameterView final : public ParameterView {
public:
    void disable_handoff_group() override;
    void show_dataset_count(std::int32_t ndatasets) override;
    void show_seed_text(std::string_view text) override;
    void show_seed_value(std::int32_t seed) override;
    void show_true_random(bool checked) override;
    void show_spectrum_file(std::string_view name) override;
};

// The page's hand-off group (its two texts and the two analyse buttons) disabled, so that no
// control file of an earlier set is handed on.
void disable_handoff_group();
// The dataset selector of the main window: range 1 to count, the position, the count shown.
void show_dataset_selector(int count, int position);

} // namespace vantrel::shell
