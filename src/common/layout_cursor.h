#pragma once
// Walks a parsed layout item by item: repeat counts and groups expand in place, and at the end
// interpretation can resume at the reversion point for a new record.

#include <array>
#include <cstddef>

#include "common/layout_parser.h"

namespace vantrel::layout {

class LayoutCursor {
public:
    explicit LayoutCursor(const ParsedLayout& layout) : layout_(layout) {}

    // The next item to act on (a data item is returned once per repetition), or nullptr at the
    // end of the layout. Returns nullptr too when the walk is plainly endless or too deep.
    const Item* next()
    {
        const auto& items = layout_.items;
        while (pc_ < items.size()) {
            if (++steps_ > step_limit) {
                broken_ = true;
                return nullptr;
            }
            const Item& item = items[pc_];
            switch (item.op) {
            case Op::group_open:
                if (depth_ == stack_.size()) {
                    broken_ = true;
                    return nullptr;
                }
                stack_[depth_++] = {pc_, item.repeat};
                ++pc_;
                continue;
            case Op::group_close: {
                auto& top = stack_[depth_ - 1];
                if (--top.left > 0) {
                    pc_ = top.open + 1;
                } else {
                    --depth_;
                    ++pc_;
                }
                continue;
            }
            default:
                if (is_data(item.op)) {
                    if (++repetition_ >= item.repeat) {
                        repetition_ = 0;
                        ++pc_;
                    }
                    return &item;
                }
                ++pc_;
                return &item;
            }
        }
        return nullptr;
    }

    // Resumes at the reversion point for the next record.
    void revert()
    {
        pc_ = static_cast<std::size_t>(layout_.reversion);
        depth_ = 0;
        repetition_ = 0;
    }

    bool broken() const { return broken_; }

private:
    struct Level {
        std::size_t open;
        int left;
    };
    // Bounds any walk, however the repeat counts multiply, far above every real record.
    static constexpr long long step_limit = 1LL << 26;

    const ParsedLayout& layout_;
    std::size_t pc_ = 0;
    int repetition_ = 0;
    std::array<Level, 32> stack_{};
    std::size_t depth_ = 0;
    long long steps_ = 0;
    bool broken_ = false;
};

} // namespace vantrel::layout
