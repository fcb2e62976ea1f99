#pragma once
// The deferred renewal of the text page's report font after the page setup changed it. A request
// while one is pending is absorbed, so several changes give one renewal.

namespace vantrel::shell {

void request_report_font_refresh(int milliseconds = 100);
bool report_font_refresh_pending();
// Drops a pending renewal; for shut-down and tests.
void cancel_report_font_refresh();

} // namespace vantrel::shell
