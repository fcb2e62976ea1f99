#pragma once
// The main window while it opens. The window is shown before the window manager has decorated
// it, placed it or said how much of the screen it leaves free, and it reports the rectangles asked
// of the window earlier (the size it was shown with among them) after the program has asked for
// others. So the program does not decide the window's place and size once: it keeps the place it
// wants and, at every report of the window's rectangle, of its frame, of its showing and of the
// screen's free area, whenever that arrives, asks again for that place with the size that fits
// the room then known. The opening ends when the window manager reports the window shown with
// that rectangle, or keeps a rectangle of its own although asked again, or when the window is
// maximised or minimised; from then on the window's place is the user's.

#include <QObject>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace vantrel::shell {

class WindowOpening : public QObject {
    Q_OBJECT

public:
    // Starts the opening of a window just shown (owned by the window); the place it wants is
    // where it stands now, at the size it has.
    static WindowOpening& begin(QWidget& window);
    // The window's opening while it lasts, else none.
    static WindowOpening* of(const QWidget& window);

    // The program's place for the window (a place stored at the last Exit), asked for at once.
    void want(const QRect& rect);
    // The rectangle the window opens with now that it is to be no smaller than the layout's
    // least size; asked for when the window has another and it was not asked for yet.
    QRect fit(QSize least);

    // Asks beyond this many are not made: a window manager that answers every one with another
    // rectangle keeps its own.
    static constexpr int most_requests = 12;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowOpening(QWidget& window);
    QRect target() const;
    // Once the reports that arrived together are in: one report moves and sizes the window.
    void judge_later(bool geometry_reported);
    void judge(bool geometry_reported);
    void ask(const QRect& rect);
    void end();

    QWidget& window_;
    QRect wanted_;
    QSize least_{0, 0};
    QRect reported_;                  // the window's rectangle as the window system reported it
    std::optional<QRect> answered_;   // the last report that was answered by asking again
    std::optional<QRect> asked_;
    int requests_ = 0;
    bool judging_ = false;            // a judgement is queued
    bool geometry_reported_ = false;  // since the last judgement
    bool ended_ = false;
};

} // namespace vantrel::shell
