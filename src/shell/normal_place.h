#pragma once
// The rectangle the main window returns to from maximised or minimised, kept by the program
// itself: a window manager that maximises a window moves and sizes it first and tells the new
// state after, so the normal rectangle Qt keeps for it is the maximised one.

#include <QObject>
#include <QRect>
#include <QTimer>

#include <optional>

class QWidget;

namespace vantrel::shell {

// Watches the window's own rectangle (without its frame) while the window is in its normal
// state. A rectangle counts only when the window is still normal a moment later, so the move
// that maximises it does not.
class NormalPlace : public QObject {
public:
    explicit NormalPlace(QWidget& window);   // owned by the window

    // The last rectangle that counted; none before the first.
    std::optional<QRect> rect() const { return normal_; }
    // A rectangle the program gives the window, which counts at once.
    void set(const QRect& rect) { normal_ = rect; }

    static constexpr int settle_milliseconds = 100;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void note_place();

    QWidget& window_;
    QTimer settle_;
    QRect pending_;
    std::optional<QRect> normal_;
};

// The window's watcher, made the first time it is asked for.
NormalPlace& normal_place(QWidget& window);

// Neither maximised, minimised nor full screen.
bool in_normal_state(const QWidget& window);

} // namespace vantrel::shell
