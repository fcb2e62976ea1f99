#pragma once
// Dialog templates as data: one table of controls per dialog, positions in dialog units.
// The dialog layer builds the widgets of a dialog from its template when the dialog is loaded.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/menu_template.h"

namespace vantrel::platform {

enum class ControlKind {
    push_button,
    check_box,
    radio_button,
    static_text,     // a label; its text may hold CR line breaks
    group_box,
    edit,            // one line, or several with style::multiline
    combo_box,       // drop-down (editable) unless style::drop_list
    list_box,
    up_down,         // arrows only; with style::buddy_int it writes its position into the previous control
    progress_bar,
    slider,
    scroll_bar,
    tab_control,     // tabs that show the page dialogs parented to them
    frame,           // an etched or sunken rectangle, or a drawing area
    picture,         // an image from the resources, named by its text (":/images/...")
};

// Style flags of a control; several may be combined with |.
namespace style {
inline constexpr std::uint32_t none = 0;
inline constexpr std::uint32_t hidden = 1u << 0;
inline constexpr std::uint32_t disabled = 1u << 1;
inline constexpr std::uint32_t default_button = 1u << 2;   // the button Enter presses
inline constexpr std::uint32_t center = 1u << 3;           // text centred
inline constexpr std::uint32_t right = 1u << 4;            // text right-aligned
inline constexpr std::uint32_t vcenter = 1u << 5;          // text centred vertically
inline constexpr std::uint32_t multiline = 1u << 6;        // edit of several lines
inline constexpr std::uint32_t read_only = 1u << 7;
inline constexpr std::uint32_t sorted = 1u << 8;           // list or combo keeps its items sorted
inline constexpr std::uint32_t drop_list = 1u << 9;        // combo without an edit field
inline constexpr std::uint32_t vertical = 1u << 10;        // slider or scroll bar standing upright
inline constexpr std::uint32_t buddy_int = 1u << 11;       // up-down shows its position in the previous control
inline constexpr std::uint32_t group = 1u << 12;           // first radio button of a group
inline constexpr std::uint32_t ticks = 1u << 13;           // slider with tick marks
inline constexpr std::uint32_t sunken = 1u << 14;          // frame or static with a sunken border
inline constexpr std::uint32_t scroll = 1u << 15;          // edit or list with scroll bars
inline constexpr std::uint32_t no_wrap = 1u << 16;         // multi-line edit that does not wrap lines
inline constexpr std::uint32_t auto_scroll = 1u << 17;     // one-line edit that scrolls beyond its width
inline constexpr std::uint32_t multi_select = 1u << 18;    // list where several items can be selected
inline constexpr std::uint32_t push_like = 1u << 19;       // check box drawn as a button that stays down
} // namespace style

struct ControlTemplate {
    int id = 0;                 // -1 for controls nobody addresses (labels)
    ControlKind kind = ControlKind::static_text;
    std::string_view text;
    int x = 0, y = 0, width = 0, height = 0;   // dialog units
    std::uint32_t style = style::none;
};

enum class DialogKind {
    dialog,        // a dialog box: Enter presses the default button, Escape ends it with 2
    main_window,   // the program's main window: resizable, with the menu; Enter and Escape do nothing
    page,          // a tab page: a child of a tab control, without a frame
    tool_window,   // a small window without a title bar (the progress window)
};

struct DialogTemplate {
    int id = 0;
    DialogKind kind = DialogKind::dialog;
    std::string_view title;
    int width = 0, height = 0;   // dialog units, the client area
    std::span<const ControlTemplate> controls;
    const MenuTemplate* menu = nullptr;   // the main window's menu bar
    std::string_view font_name = "MS Sans Serif";
    int font_points = 8;
};

} // namespace vantrel::platform
