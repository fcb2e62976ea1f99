/*
 * Keeps the toolbar's buttons, tips and widgets in one static Toolbar and routes the accelerator
 * keys. buildvantreltoolbar() resets the Toolbar to initial_toolbar() and makes one widget per
 * button, whose click activates its command on the main record as the menu does. Activate and
 * deactivate change a button's state bits, and show_state turns these into the widget's enabled
 * flag; tip and clickability are read back from the widget. Keys become commands sent through
 * KeyRoutes, or to the dispatcher and the Find routine when no route is set.
 */
#include "shell/keys_and_toolbar.h"

#include "common/fixed_text.h"
#include "platform/dialog_records.h"
#include "resources/images.h"
#include "shell/command_ids.h"
#include "shell/dispatcher.h"
#include "shell/relayout.h"
#include "shell/tab_state.h"
#include "views/clipboard.h"
#include "views/find.h"
#include "views/text_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace vantrel::shell {

using platform::DialogEvent;
using platform::DialogRecord;

namespace {

namespace standard_image = resources::standard_image;

// Own images are told apart from the standard ones by their resource ids, which are larger.
constexpr int first_own_image = 100;

// Slots 4, 7 and 9 are separators, and the tips line up slot by slot, with " " for each separator.
// Simulate starts indeterminate, so its button is greyed until it is activated.
Toolbar initial_toolbar()
{
    using namespace button_state;
    Toolbar t;
    const ToolbarButton separator{0, 0, enabled, true};
    t.tb_buttons = {{
        {resources::image_id::new_parameters, CMD_NEW_PROJECT, enabled, false},
        {standard_image::copy, CMD_ADD_DATASET, enabled, false},
        {standard_image::erase, CMD_REMOVE_DATASET, enabled, false},
        separator,
        {standard_image::open, CMD_LOAD, enabled, false},
        {standard_image::save, CMD_SAVE_AS, enabled, false},
        separator,
        {resources::image_id::simulate, CMD_SIMULATE, indeterminate, false},
        separator,
        {resources::image_id::page_setup, CMD_PAGE_SETUP, enabled, false},
        {standard_image::print, CMD_PRINT, enabled, false},
        {standard_image::save, CMD_SAVE_RESULT, enabled, false},
    }};
    t.tb_tiptext = {"New simulation parameters", "Add a dataset", "Remove selected dataset", " ",
                    "Load simulation parameters", "Save  simulation parameters", " ", "Simulate", " ",
                    "Setup page and print font", "Nothing to print", "Save last output"};
    return t;
}

// For a unit of 1.5 this gives 24 x 22: 16 x 1.5 = 24, and 15 x 1.5 = 22.5, cut to 22.
QSize button_picture_size(float unit)
{
    return {static_cast<int>(16 * unit), static_cast<int>(15 * unit)};
}

// The pictures are 16 x 15 pixels, drawn for a layout unit of 1. On a larger unit each is
// blown up by whole pixels to the next multiple and then brought down to its size times the
// unit, so the buttons grow with the text around them and their pictures stay sharp.
QIcon button_icon(const ToolbarButton& button, float unit)
{
    const QPixmap picture = button.image >= first_own_image ? resources::toolbar_image(button.image)
                                                            : resources::standard_toolbar_image(button.image);
    // For a unit of 1.5, whole is 2: the 16 x 15 picture is doubled pixel by pixel to 32 x 30 and
    // then smoothed down to 24 x 22. A unit of 1 or less gives whole 1, and the picture is used as
    // it is.
    const int whole = std::max(1, static_cast<int>(std::ceil(unit)));
    if (whole == 1 || picture.isNull())
        return QIcon(picture);
    const QPixmap blown_up = picture.scaled(picture.size() * whole, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return QIcon(blown_up.scaled(button_picture_size(unit), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// An indeterminate button is greyed and takes no clicks, like a disabled one.
void show_state(int i)
{
    // Callers check i first. A separator or a destroyed widget has a null pointer, and then
    // nothing changes.
    Toolbar& t = toolbar();
    const ToolbarButton& button = t.tb_buttons[i - 1];
    if (QToolButton* widget = t.widgets[i - 1])
        widget->setEnabled((button.state & button_state::enabled) != 0
                           && (button.state & button_state::indeterminate) == 0);
}

bool valid_button(int i)
{
    return i >= 1 && i <= toolbar_button_count;
}

KeyRoutes& key_routes()
{
    static KeyRoutes routes;
    return routes;
}

// With no command route set, the key goes straight to vantrelapply_sub as a click on the main
// record, the same path vantrelapply takes.
void route_command(int command)
{
    DialogRecord& main = platform::dialog_records().main;
    if (key_routes().command)
        key_routes().command(main, command, DialogEvent::clicked);
    else
        vantrelapply_sub(main, command, DialogEvent::clicked);
}

void route_search(int control)
{
    DialogRecord& text = platform::dialog_records().text_page;
    if (key_routes().search)
        key_routes().search(text, control, DialogEvent::clicked);
    else
        views::search_result(text, control, DialogEvent::clicked);
}

} // namespace

Toolbar& toolbar()
{
    static Toolbar instance = initial_toolbar();
    return instance;
}

void reset_toolbar()
{
    toolbar() = initial_toolbar();
}

void buildvantreltoolbar()
{
    DialogRecord& main = platform::dialog_records().main;
    // The toolbar stays along the top of the window, outside what scrolls.
    QWidget* parent = main.frame() ? main.frame() : main.client();
    // Without a frame or a client there is nothing to build on, and the toolbar's state is left as
    // it was.
    if (!parent)
        return;
    // Earlier states, tips and widget pointers are dropped, so every build starts from the initial
    // buttons.
    reset_toolbar();
    Toolbar& t = toolbar();
    const float unit = layout_unit(main.window());
    auto* bar = new QFrame(parent);   // owned by the main window
    bar->setObjectName("toolbar");
    bar->setFrameShape(QFrame::Box);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    for (int i = 1; i <= toolbar_button_count; ++i) {
        const ToolbarButton& button = t.tb_buttons[i - 1];
        if (button.separator) {
            auto* line = new QFrame(bar);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            row->addWidget(line);
            t.widgets[i - 1] = nullptr;
            continue;
        }
        auto* widget = new QToolButton(bar);
        widget->setAutoRaise(true);
        widget->setIcon(button_icon(button, unit));
        widget->setIconSize(button_picture_size(unit));
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setToolTip(QString::fromStdString(t.tb_tiptext[i - 1]));
        // The command is copied into the lambda, so the click does not depend on the Toolbar
        // entry, which a later reset replaces.
        const int command = button.command;
        // The same road as the menu item: Clicked of the main window's hidden button.
        QObject::connect(widget, &QToolButton::clicked, widget,
                         [command] { platform::dialog_records().main.activate(command); });
        row->addWidget(widget);
        t.widgets[i - 1] = widget;
        // States are shown only after the widget is stored, since show_state reaches it through
        // widgets. This greys Simulate from the start.
        show_state(i);
    }
    row->addStretch(1);
    bar->setGeometry(0, 0, parent->width(), bar->sizeHint().height());
    bar->show();
    platform::main_window().hwnd_toolbar = bar;
    main.hold_bar(bar, platform::BarEdge::top);
}

void toolbarbuttontext(int i, std::string_view text)
{
    if (!valid_button(i))
        return;
    // Only the widget's tip changes. tb_tiptext keeps the initial text, while toolbar_button_tip
    // reads the widget and so sees the new one.
    if (QToolButton* widget = toolbar().widgets[i - 1])
        widget->setToolTip(platform::to_qstring(trimmed(text)));
}

void toolbarbuttonactivate(int i)
{
    if (!valid_button(i))
        return;
    // Assigning plain enabled also clears indeterminate, which is how Simulate becomes clickable.
    toolbar().tb_buttons[i - 1].state = button_state::enabled;
    show_state(i);
}

void toolbarbuttondeactivate(int i)
{
    if (!valid_button(i))
        return;
    // Only the enabled bit goes. An indeterminate bit stays until a later activate clears it.
    toolbar().tb_buttons[i - 1].state &= ~button_state::enabled;
    show_state(i);
}

std::string toolbar_button_tip(int i)
{
    if (!valid_button(i))
        return {};
    const QToolButton* widget = toolbar().widgets[i - 1].data();
    return widget ? platform::to_bytes(widget->toolTip()) : std::string();
}

bool toolbar_button_clickable(int i)
{
    if (!valid_button(i))
        return false;
    const QToolButton* widget = toolbar().widgets[i - 1].data();
    return widget && widget->isEnabled();
}

void accel_vantrelchar(const platform::KeyMessage& message)
{
    DialogRecord& main = platform::dialog_records().main;
    const bool text_tab = main.get_integer(main_control::tabs).value_or(0) == tab_state().itab_text;

    // With the system key, only S acts, as Save As; every other such key is ignored.
    if (message.system_key) {
        if (message.key == Qt::Key_S)
            route_command(CMD_SAVE_AS);
        return;
    }
    switch (message.key) {
    case Qt::Key_C:
        // Copy, Find and F3 act only on the text tab. P, S and F5 send their commands from any
        // tab, and Home and End always move the text page.
        if (text_tab)
            views::copy_text_page_selection();
        break;
    case Qt::Key_F:
        if (text_tab)
            route_search(views::find_control::find);
        break;
    case Qt::Key_P:
        route_command(CMD_PRINT);
        break;
    case Qt::Key_S:
        route_command(CMD_SAVE_RESULT);
        break;
    case Qt::Key_F3:
        if (text_tab)
            route_search((message.modifiers & Qt::ShiftModifier) ? views::find_control::find_previous
                                                                 : views::find_control::find_next);
        break;
    case Qt::Key_F5:
        route_command(CMD_SIMULATE);
        break;
    case Qt::Key_Home:
        views::text_page_top();
        break;
    case Qt::Key_End:
        views::text_page_end();
        break;
    default:
        break;
    }
}

void set_key_routes(KeyRoutes routes)
{
    // Both routes are replaced together; an empty one falls back to its default at the next key.
    key_routes() = std::move(routes);
}

} // namespace vantrel::shell
