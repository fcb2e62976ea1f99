/*
 * Stands in for the parameter view in tests: each override stores its argument in a public field
 * instead of showing it. Both seed calls write the same field, so the later call wins. The
 * optionals stay empty until something is shown, which lets a test tell a field never shown from
 * one that was shown.
 */
#pragma once
// A parameter view for tests: keeps what the reader showed and counts the calls.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulation/parameter_view.h"

namespace vantrel::testing {

class RecordedParameterView final : public ParameterView {
public:
    void disable_handoff_group() override { ++handoff_disabled; }
    void show_dataset_count(std::int32_t ndatasets) override { dataset_counts.push_back(ndatasets); }
    void show_seed_text(std::string_view text) override { seed = std::string(text); }
    void show_seed_value(std::int32_t value) override { seed = std::to_string(value); }
    void show_true_random(bool checked) override { true_random = checked; }
    void show_spectrum_file(std::string_view name) override { spectrum_file = std::string(name); }

    // Counts the calls to disable_handoff_group.
    int handoff_disabled = 0;
    // Every dataset count shown, in call order.
    std::vector<std::int32_t> dataset_counts;
    std::optional<std::string> seed;
    std::optional<bool> true_random;
    std::optional<std::string> spectrum_file;
};

} // namespace vantrel::testing
