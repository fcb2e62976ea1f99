#pragma once
// The main window's status bar: parts side by side, each ending at its right edge in pixels
// (-1: at the window's right edge), with a progress bar that can be laid over one part. A part
// holds its text whole and shows what fits of it (status_part.h).

#include <QFrame>
#include <QPointer>
#include <QProgressBar>

#include <span>
#include <vector>

#include "common/status_bar.h"

namespace vantrel {

class StatusPart;

class StatusBarWidget final : public QFrame, public StatusBarHost {
    Q_OBJECT

public:
    // Borders as the parts are laid out: left of the first part, above and below the texts, and
    // between two parts.
    static constexpr int horizontal_border = 0;
    static constexpr int vertical_border = 2;
    static constexpr int part_gap = 2;

    StatusBarWidget(QWidget* parent, std::span<const int> right_edges, int control_id);
    ~StatusBarWidget() override;

    int control_id() const { return control_id_; }

    // SETSTATUSPARTS: new parts; texts of parts that stay are kept.
    void set_parts(std::span<const int> right_edges);
    int part_count() const { return static_cast<int>(edges_.size()); }
    // The right edge of part k (from 1) in pixels, the window's edge resolved.
    int part_right(int k) const;
    QString part_text(int k) const;
    // The width a part needs to show a text whole.
    int part_width_for(std::string_view text) const;

    // CREATESTATUSPROGRESS: a bar of range 0..maximum over part k; true when part k exists.
    bool create_progress(int part, int maximum);
    // STEPSTATUSPROGRESS: one step on, never past the maximum.
    void step_progress();
    // DESTROYSTATUSPROGRESS.
    void destroy_progress();
    QProgressBar* progress_bar() const { return progress_.data(); }

    void set_part_text(int part, std::string_view text) override;
    void update_main_window() override;

    // Its own height: one line of its font with the borders. Whatever place it is given, it
    // lies along the bottom of its parent with that height, as the host's status bar does.
    int own_height() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lay_out_parts();
    void dock();

    int control_id_;
    std::vector<int> edges_;
    std::vector<StatusPart*> labels_;   // children of this widget
    QPointer<QProgressBar> progress_;
};

// CREATESTATUSBAR: a status bar at the bottom of the parent with the parts, showing "Ready" in
// its first part, installed as the program's status bar and kept as the main window's
// hwnd_statusbar. The parent owns it.
StatusBarWidget* create_status_bar(QWidget* parent, std::span<const int> right_edges, int control_id);

// The same operations on the main window's status bar (hwnd_statusbar); without one they do
// nothing and create_status_progress() returns false.
void set_status_parts(std::span<const int> right_edges);
bool create_status_progress(int part, int maximum);
void step_status_progress();
void destroy_status_progress();

} // namespace vantrel
