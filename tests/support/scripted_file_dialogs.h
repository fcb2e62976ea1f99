#pragma once
// A file-dialog host for tests: records every request and answers from a queue (an empty
// answer, or an empty queue, cancels). Installed for the lifetime of the object.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/file_dialog.h"

namespace vantrel::testing {

class ScriptedFileDialogs final : public FileDialogHost {
public:
    ScriptedFileDialogs() { set_file_dialog_host(this); }
    ~ScriptedFileDialogs() override { set_file_dialog_host(nullptr); }
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // The next answers, in order: a full path, or an empty text for Cancel.
    void answer(std::string path) { answers_.push_back(std::move(path)); }

    std::optional<std::string> run_file_dialog(const FileDialogRequest& request) override
    {
        requests_.push_back(request);
        if (answers_.empty())
            return std::nullopt;
        std::string path = std::move(answers_.front());
        answers_.pop_front();
        if (path.empty())
            return std::nullopt;
        return path;
    }

    const std::vector<FileDialogRequest>& requests() const { return requests_; }

private:
    std::deque<std::string> answers_;
    std::vector<FileDialogRequest> requests_;
};

} // namespace vantrel::testing
