#pragma once
// Which tab of the main window is selected, and which page it shows.

namespace vantrel::shell {

struct TabState {
    int itab_param = 1;   // tab of the parameter page
    int itab_text = 2;    // tab of the text page
    int itab_graph = 3;   // tab of the graph page
    int icurtab = 0;      // the selected tab, read from the tab control at every switch
    int idcurpage = 0;    // the dialog id of the page the selected tab shows
    int itab_last = 0;    // icurtab at the end of the last switch
    bool lgraphpage = false;  // the graph page is the selected page
    int itab_start = 0;   // the tab start-up selects; nothing assigns it
};

TabState& tab_state();
void reset_tab_state();

// Reads the selected tab and the page it shows from the main window's tab control into
// icurtab and idcurpage.
void read_selected_tab();

} // namespace vantrel::shell
