#include "common/status_bar.h"

namespace vantrel {
namespace {

StatusBarHost* installed_host = nullptr;

std::string_view without_trailing_blanks(std::string_view text)
{
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

} // namespace

StatusBarHost* status_bar_host() { return installed_host; }

void set_status_bar_host(StatusBarHost* host) { installed_host = host; }

void set_status_text(int part, std::string_view text)
{
    if (installed_host)
        installed_host->set_part_text(part, without_trailing_blanks(text));
}

void status(std::string_view text)
{
    set_status_text(status_part::message, text);
    if (installed_host)
        installed_host->update_main_window();
}

} // namespace vantrel
