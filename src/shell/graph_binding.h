#pragma once
// The graph page joined to the shell: its deferred redraw runs on the graph timer, its mouse
// events come through the message filter, the wheel over the text page redraws that page.

namespace vantrel::shell {

void bind_graph_to_shell();

} // namespace vantrel::shell
