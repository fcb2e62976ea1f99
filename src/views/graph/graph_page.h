#pragma once
// The graph page as the shell drives it: its callbacks, its set-up when its tab is selected,
// and the redraw that the graph timer runs.
//
//   bind_graph_page_callbacks(record, resources::drag_cursor());   // for dialogs 147 and 148
//   set_up_graph_page();           // tab switch to the graph page, then arm the first drawing
//   redraw_graph_page();           // the graph timer, after it has stopped itself
//   graph_mouse_event(receiver, event);   // message filter: mouse and wheel

#include "platform/dialog.h"

#include <QCursor>

namespace vantrel::graph {

inline constexpr int spectrum_file_line_id = 1017;

// Binds the routines of the graph page (147) or of the selection dialog (148) to the record;
// other records are left alone.
void bind_graph_page_callbacks(platform::DialogRecord& record, const QCursor& drag_cursor);

// The graph part of the tab switch: the spectrum file named on the page and read back when it
// changed, the first six spectra preselected, the maxima, the whole range at zoom level 1, the
// counts shown, the selection dialog hidden; then the first drawing is armed.
void set_up_graph_page();

// TIMERPROCM's work: the ranges recomputed without arming anything, then the plot drawn.
void redraw_graph_page();

} // namespace vantrel::graph
