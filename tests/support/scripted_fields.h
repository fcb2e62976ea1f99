#pragma once
// Dialog fields for tests: texts by control id, counting the sets; a control that was never
// given a text cannot be read.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "common/dialog_fields.h"

namespace vantrel::testing {

class ScriptedFields final : public FieldControls {
public:
    void type(int id, std::string text)
    {
        texts_[id] = std::move(text);
        ++changes_[id];
    }
    const std::string& text(int id) const { return texts_.at(id); }
    int sets() const { return sets_; }

    std::optional<std::string> get_text(int id) const override
    {
        const auto found = texts_.find(id);
        if (found == texts_.end())
            return std::nullopt;
        return found->second;
    }
    bool set_text(int id, std::string_view text) override
    {
        texts_[id] = std::string(text);
        ++sets_;
        ++changes_[id];
        return true;
    }
    std::uint64_t text_changes(int id) const override
    {
        const auto found = changes_.find(id);
        return found == changes_.end() ? 0 : found->second;
    }

private:
    std::map<int, std::string> texts_;
    std::map<int, std::uint64_t> changes_;
    int sets_ = 0;
};

} // namespace vantrel::testing
