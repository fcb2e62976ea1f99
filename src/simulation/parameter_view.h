#pragma once
// What reading a parameter file shows on the window besides the data: the controls of the
// parameter page and of the main window that the reader refreshes itself. The shell implements
// it on the real pages; tests record the calls. Status-bar texts go through the status bar.

#include <cstdint>
#include <string_view>

namespace vantrel {

class ParameterView {
public:
    virtual ~ParameterView() = default;

    // The hand-off group of the parameter page (its two texts and the two analyse buttons) is
    // disabled, so no control file of an earlier set is handed on.
    virtual void disable_handoff_group() = 0;
    // The main window's dataset selector: its upper limit, then its position, both the count.
    virtual void show_dataset_count(std::int32_t ndatasets) = 0;
    // The seed field of the parameter page shows a text ("Automatic") or a number (layout I0).
    virtual void show_seed_text(std::string_view text) = 0;
    virtual void show_seed_value(std::int32_t seed) = 0;
    // The "True random" check box.
    virtual void show_true_random(bool checked) = 0;
    // The spectrum-file line: the spectrum file a run would write.
    virtual void show_spectrum_file(std::string_view name) = 0;
};

// A view that shows nothing: for a read without a window, such as a benchmark or a fuzz run.
class NullParameterView final : public ParameterView {
public:
    void disable_handoff_group() override {}
    void show_dataset_count(std::int32_t) override {}
    void show_seed_text(std::string_view) override {}
    void show_seed_value(std::int32_t) override {}
    void show_true_random(bool) override {}
    void show_spectrum_file(std::string_view) override {}
};

} // namespace vantrel
