#include "common/qt/qt_message_host.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

#include "common/qt/display_text.h"
#include "platform/dialog.h"
#include "platform/dialog_records.h"

namespace vantrel {
namespace {

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonAnswer> buttons_of(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::ok: return {{QMessageBox::Ok, box_answer::ok}};
    case BoxButtons::ok_cancel: return {{QMessageBox::Ok, box_answer::ok}, {QMessageBox::Cancel, box_answer::cancel}};
    case BoxButtons::yes_no: return {{QMessageBox::Yes, box_answer::yes}, {QMessageBox::No, box_answer::no}};
    case BoxButtons::yes_no_cancel:
        return {{QMessageBox::Yes, box_answer::yes},
                {QMessageBox::No, box_answer::no},
                {QMessageBox::Cancel, box_answer::cancel}};
    }
    return {{QMessageBox::Ok, box_answer::ok}};
}

QMessageBox::Icon icon_of(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::exclamation: return QMessageBox::Warning;
    case BoxIcon::information: return QMessageBox::Information;
    case BoxIcon::question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The window manager writes the title in its own font, which is often bold, beside the
// window's icon and its three buttons, and cuts it where the box is too narrow: a box is at
// least as wide as its title in a bold face of its font with four squares of the title's height.
void hold_title(QMessageBox& box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    const int title_bar_buttons = 4 * (title.height() + 8);
    const int width = title.horizontalAdvance(box.windowTitle()) + title_bar_buttons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 1, grid->columnCount());
}

} // namespace

int QtMessageHost::show_message_box(const MessageBoxRequest& request)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return box_answer::failed;

    QWidget* owner = request.owner == BoxOwner::main_window ? platform::main_window().hwnd_main.data() : nullptr;
    QMessageBox box(icon_of(request.icon), platform::to_qstring(request.title), QString(), QMessageBox::NoButton, owner);
    // Never rich text: a message may quote what the user typed or a file's contents.
    box.setTextFormat(Qt::PlainText);
    box.setText(to_message_text(request.text));
    if (request.task_modal || owner == nullptr)
        box.setWindowModality(Qt::ApplicationModal);
    else
        box.setWindowModality(Qt::WindowModal);

    const auto answers = buttons_of(request.buttons);
    for (const auto& [button, answer] : answers) {
        QPushButton* added = box.addButton(button);
        if (answer == request.default_answer)
            box.setDefaultButton(added);
        if (answer == box_answer::cancel)
            box.setEscapeButton(added);
    }

    hold_title(box);
    box.exec();
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const auto& [button, answer] : answers) {
        if (button == clicked)
            return answer;
    }
    // Closed without a button: a box with Cancel answers Cancel, any other box its default.
    return request.buttons == BoxButtons::ok_cancel || request.buttons == BoxButtons::yes_no_cancel
               ? box_answer::cancel
               : request.default_answer;
}

int QtMessageHost::run_query_dialog(int dialog, std::string_view text)
{
    platform::DialogRecord* record = platform::dialog_records().by_id(dialog);
    if (record == nullptr || !record->is_loaded())
        return -1;
    record->set_text(query_dialog::text_control, text);
    return record->modal();
}

} // namespace vantrel
