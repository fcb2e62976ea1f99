#include "common/qt/qt_progress_host.h"

#include <QWidget>

#include <algorithm>

#include "platform/dialog_records.h"

namespace vantrel {
namespace {

platform::DialogRecord& window_record() { return platform::dialog_records().progress; }

void paint_now()
{
    if (QWidget* window = window_record().handle())
        window->repaint();
}

} // namespace

bool QtProgressHost::is_shown() const { return window_record().is_shown(); }

void QtProgressHost::show()
{
    platform::DialogRecord& record = window_record();
    if (!record.is_loaded())
        return;
    if (record.is_shown()) {
        record.handle()->raise();
    } else if (!record.modeless()) {
        return;
    }
    record.set_integer(progress_control::bar, 0);
    record.set_text(progress_control::elapsed, " ");
    record.set_text(progress_control::remaining, " ");
    record.set_text(progress_control::status, "");
    paint_now();
}

void QtProgressHost::close()
{
    if (window_record().is_shown())
        window_record().exit();
}

void QtProgressHost::set_text(int control, std::string_view text)
{
    window_record().set_text(control, text);
}

void QtProgressHost::set_bar(int position)
{
    window_record().set_integer(progress_control::bar, std::clamp(position, 0, 100));
    paint_now();
}

void QtProgressHost::update_main_window()
{
    if (QWidget* main = platform::main_window().hwnd_main.data())
        main->repaint();
    paint_now();
}

} // namespace vantrel
