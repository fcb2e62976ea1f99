// About: the version, its date and a line about the program.

#include "shell/output_commands.h"

#include "common/fixed_text.h"
#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"
#include "shell/program_settings.h"

#include <algorithm>
#include <string>

namespace vantrel::shell {

namespace {

constexpr int version_line = 1174;
constexpr int version_date = 1173;
constexpr int about_line = 1410;
constexpr std::size_t version_line_length = 40;

// The template's own text of the version line, which the dialog's control loses once shown.
std::string_view version_template_text()
{
    const auto& controls = resources::about_template.controls;
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [](const platform::ControlTemplate& c) { return c.id == version_line; });
    return found == controls.end() ? std::string_view("Version x.xx") : found->text;
}

} // namespace

void about()
{
    const ProgramSettings& settings = program_settings();
    const std::string_view template_text = version_template_text();
    const std::string_view word = template_text.substr(0, template_text.find("x.x"));
    const std::string line = padded(std::string(word) + std::string(trimmed(settings.version)), version_line_length);

    platform::DialogRecord& dialog = platform::dialog_records().about;
    dialog.set_text(version_line, trimmed(line));
    dialog.set_text(version_date, trimmed(settings.version_date));
    dialog.set_text(about_line, trimmed(settings.about_text));
    dialog.modal(platform::main_window().hwnd_main);
}

} // namespace vantrel::shell
