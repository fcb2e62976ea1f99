/*
 * Passes status-bar texts to the single installed host, which it does not own; with no host
 * installed, every call does nothing. status() also repaints, so that the text shows during long
 * work.
 */
#include "common/status_bar.h"

#include "common/fixed_text.h"

namespace vantrel {
namespace {

StatusBarHost* installed_host = nullptr;

} // namespace

StatusBarHost* status_bar_host() { return installed_host; }

void set_status_bar_host(StatusBarHost* host) { installed_host = host; }

void set_status_text(int part, std::string_view text)
{
    if (installed_host)
        installed_host->set_part_text(part, trimmed(text));
}

void status(std::string_view text)
{
    set_status_text(status_part::message, text);
    if (installed_host)
        installed_host->update_main_window();
}

} // namespace vantrel
