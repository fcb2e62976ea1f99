#pragma once
// Answers a modal window from a test: the action runs on the next modal window that appears, in
// the event loop the window's exec() runs, so the test never blocks.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace vantrel::testing {

// Polls for the active modal window and runs the action on it once. Gives up after timeout_ms.
inline void when_modal_appears(std::function<void(QWidget*)> action, int timeout_ms = 10000)
{
    auto* timer = new QTimer(qApp);   // owned by the application; deletes itself when done
    auto waited = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waited, action = std::move(action), timeout_ms]() {
        QWidget* modal = QApplication::activeModalWidget();
        *waited += 10;
        if (modal == nullptr && *waited < timeout_ms)
            return;
        timer->stop();
        timer->deleteLater();
        if (modal != nullptr)
            action(modal);
    });
    timer->start();
}

} // namespace vantrel::testing
