#pragma once
// A message host for tests: records every box and query dialog, answers from a queue, and
// never blocks. Installed for the lifetime of the object.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/message_host.h"

namespace vantrel::testing {

struct ShownBox {
    MessageBoxRequest request;   // for a query dialog: title empty, text, style = the dialog's number
    bool query_dialog = false;
    int answer = 0;
};

class ScriptedMessages final : public MessageHost {
public:
    ScriptedMessages() { set_message_host(this); }
    ~ScriptedMessages() override { set_message_host(nullptr); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // The next answers, in order. When the queue is empty a box answers its default button and a
    // query dialog answers 2 (Cancel).
    void answer(int code) { answers_.push_back(code); }
    // Runs once while the next box is up, as a user's doing behind a real box would.
    void on_show(std::function<void()> action) { on_show_ = std::move(action); }

    int show_message_box(const MessageBoxRequest& request) override;
    int run_query_dialog(int dialog, std::string_view text) override;

    const std::vector<ShownBox>& shown() const { return shown_; }
    // The texts of every box shown, in order.
    std::vector<std::string> texts() const;
    void clear() { shown_.clear(); }

private:
    int next_answer(int fallback);

    std::deque<int> answers_;
    std::vector<ShownBox> shown_;
    std::function<void()> on_show_;
};

} // namespace vantrel::testing
