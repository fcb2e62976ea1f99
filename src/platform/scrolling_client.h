#pragma once
// How a window shows a client larger than itself: through a frameless scroll area that moves
// only when the user moves it. The main window keeps its toolbar and status bar out of what
// scrolls, along the top and the bottom of its area below the menu.

#include "platform/dialog.h"

#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QWidget>

namespace vantrel::platform {

class ClientScrollArea final : public QScrollArea {
    Q_OBJECT

public:
    explicit ClientScrollArea(QWidget* parent);

protected:
    // Tab into a control out of view brings it into view, as users expect; a focus that moves on
    // because its control was hidden or disabled (a page switched, a button of a run, a dialog
    // closing) leaves the view where the user left it.
    bool focusNextPrevChild(bool next) override;
};

// The main window's area below its menu bar. A bar along its top edge and one along its bottom
// edge stay there, whole and as wide as the area; between them the scroll area shows the
// client's middle band. The client keeps the coordinates of the whole area, as the layout's
// rules give them: its bands under the two bars hold nothing and never show. Where the area is
// smaller than the client's least size, the middle band scrolls.
class ClientFrame final : public QWidget {
    Q_OBJECT

public:
    explicit ClientFrame(QWidget* parent);
    QWidget* client() const { return client_; }
    QScrollArea* scroll_area() const { return area_; }
    // Keeps a bar (made a child of the frame) along an edge; null lets go of that edge's bar.
    void hold_bar(QWidget* bar, BarEdge edge);
    // The least size of the client, its bands under the bars included.
    void set_client_minimum(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int top_band() const;
    int bottom_band() const;
    void arrange();
    // The band between the bars: as large as the room shows, with a scroll bar along each side
    // that scrolls, and never below its least size.
    QSize band_size(QSize room, QSize least) const;
    void place_client();

    ClientScrollArea* area_;
    QWidget* band_;     // what the scroll area scrolls: the client's middle band
    QWidget* client_;   // a child of the band, reaching under both bars
    QPointer<QWidget> top_;
    QPointer<QWidget> bottom_;
    QSize client_minimum_{0, 0};
    bool arranging_ = false;
};

} // namespace vantrel::platform
