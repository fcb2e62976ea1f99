/*
 * Answers message boxes and query dialogs in tests from one queue of codes, recording each with
 * the code it got. next_answer serves both paths, so answers are used in the order boxes and
 * dialogs ask for them.
 */
#include "scripted_messages.h"

#include <utility>

namespace vantrel::testing {

int ScriptedMessages::next_answer(int fallback)
{
    if (answers_.empty())
        return fallback;
    const int code = answers_.front();
    answers_.pop_front();
    return code;
}

int ScriptedMessages::show_message_box(const MessageBoxRequest& request)
{
    const int code = next_answer(request.default_answer);
    shown_.push_back(ShownBox{request, false, code});
    // The action is swapped out for an empty one before it runs, so it runs once, and a box shown
    // from inside it finds no action left.
    if (on_show_)
        std::exchange(on_show_, {})();
    return code;
}

int ScriptedMessages::run_query_dialog(int dialog, std::string_view text)
{
    const int code = next_answer(2);
    MessageBoxRequest request;
    request.text = std::string(text);
    request.style = dialog;
    shown_.push_back(ShownBox{request, true, code});
    return code;
}

std::vector<std::string> ScriptedMessages::texts() const
{
    std::vector<std::string> result;
    result.reserve(shown_.size());
    for (const auto& box : shown_)
        result.push_back(box.request.text);
    return result;
}

} // namespace vantrel::testing
