#include "common/qt/qt_progress_host.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "platform/dialog_records.h"

namespace vantrel {
namespace {

platform::DialogRecord& window_record() { return platform::dialog_records().progress; }

// Holds back everything that could start program code while a run has the thread: timers
// (a timer whose event is held fires again once the run returns to the loop), input that reaches
// the program as posted events, and requests to close a window.
class PaintOnlyFilter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::Close:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

// The run does not return to the event loop until it is done, so the window system's expose
// and paint requests are served here. User input from the window system stays queued for the
// loop; timers and everything else that could re-enter the commands are held back.
void paint_now()
{
    QWidget* window = window_record().handle();
    if (window == nullptr || QCoreApplication::instance() == nullptr)
        return;
    PaintOnlyFilter filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::instance()->removeEventFilter(&filter);
    if ((window = window_record().handle()))
        window->repaint();
}

// The window stands in the middle of the screen's working area at every run, on the screen of
// the main window; it has no title bar, so nothing the user did has moved it.
void centre_on_screen(QWidget& window)
{
    const QWidget* main = platform::main_window().hwnd_main.data();
    QScreen* screen = main != nullptr ? main->screen() : window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace

QtProgressHost::QtProgressHost(SteadyClock now) : now_(std::move(now)) {}

bool QtProgressHost::is_shown() const { return window_record().is_shown(); }

void QtProgressHost::show()
{
    platform::DialogRecord& record = window_record();
    if (!record.is_loaded())
        return;
    if (QWidget* window = record.window())
        centre_on_screen(*window);
    if (record.is_shown()) {
        record.handle()->raise();
    } else if (!record.modeless()) {
        return;
    }
    record.set_integer(progress_control::bar, 0);
    record.set_text(progress_control::elapsed, " ");
    record.set_text(progress_control::remaining, " ");
    record.set_text(progress_control::status, "");
    paint();
}

void QtProgressHost::close()
{
    if (!window_record().is_shown())
        return;
    // The run's last state is shown before the window goes.
    if (held_back_)
        paint();
    window_record().exit();
}

void QtProgressHost::set_text(int control, std::string_view text)
{
    window_record().set_text(control, text);
    if (control == progress_control::status)
        paint_when_due();
    else
        held_back_ = true;
}

void QtProgressHost::set_bar(int position)
{
    // A progress bar repaints itself at once at every step it can show, outside the interval:
    // its value is set with its updates held, so that it waits for the window's next painting.
    QWidget* bar = window_record().control(progress_control::bar);
    if (bar != nullptr)
        bar->setUpdatesEnabled(false);
    window_record().set_integer(progress_control::bar, std::clamp(position, 0, 100));
    if (bar != nullptr)
        bar->setUpdatesEnabled(true);
    held_back_ = true;
}

void QtProgressHost::update_main_window()
{
    if (QWidget* main = platform::main_window().hwnd_main.data())
        main->repaint();
    paint();
}

void QtProgressHost::tick()
{
    if (held_back_)
        paint_when_due();
}

void QtProgressHost::paint_when_due()
{
    if (now_() - last_painted_ >= paint_interval)
        paint();
    else
        held_back_ = true;
}

void QtProgressHost::paint()
{
    paint_now();
    last_painted_ = now_();
    held_back_ = false;
}

} // namespace vantrel
