#pragma once
// The mouse cursor of the program, behind an interface so that long work can show the wait
// cursor on the desktop while tests and the engine run without a display.

namespace vantrel {

enum class CursorShape { arrow, wait };

class CursorHost {
public:
    virtual ~CursorHost() = default;
    // Shows the shape and returns the shape it replaces.
    virtual CursorShape set_cursor(CursorShape shape) = 0;
};

CursorHost* cursor_host();
void set_cursor_host(CursorHost* host);  // not owned; nullptr removes it

// Through the host; without one nothing is shown and the arrow is returned.
CursorShape set_cursor(CursorShape shape);

} // namespace vantrel
