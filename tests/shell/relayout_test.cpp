/*
 * Tests the main window's relayout. The first group covers the minimum size as a function of the
 * layout unit, the resize timer that holds a relayout back until resizing settles, and where
 * controls land for a client size of W x H. LayoutRulesTest then compares each listed control with
 * a rectangle written straight from the rules. It also walks every page looking for controls that
 * lie outside their page, overlap each other or cannot fit their text, and saves a picture of each
 * page in the test output folder. The toolbar, status bar and scroll area are checked to stay
 * whole and apart, both when scrolled and when the window is maximised.
 */
#include "shell/relayout.h"

#include "common/qt/status_bar_widget.h"
#include "common/qt/elided_status_text.h"
#include "common/qt/status_part.h"
#include "common/status_bar.h"
#include "shell/shell_fixture.h"
#include "platform/window_fit.h"
#include "shell/command_ids.h"
#include "shell/timers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <vector>

namespace vantrel::shell::testing {
namespace {

using platform::least_window_size;
using platform::screen_room;

// The least size of the window on the screen it is on: the layout's minimum where that fits.
QSize least_size(const QWidget* window, float s)
{
    return least_window_size(QSize(minimum_width(s), minimum_height(s)), screen_room(*window));
}

class RelayoutTest : public ShellTest {
protected:
    QWidget* window() { return main().window(); }
    float unit() { return platform::main_window().unit_layout; }
    QRect graph(int id) { return platform::dialog_records().graph_page.control(id)->geometry(); }
    // What a user's drag does: the size changes, the relayout follows once things settle.
    void drag_to(int width, int height)
    {
        window()->resize(width, height);
        // idt_resize is nonzero while a deferred relayout is pending, so waiting up to a second
        // for it to clear means the relayout has run. An ASSERT in a helper returns only from the
        // helper, so the calling test carries on after a failure.
        ASSERT_TRUE(QTest::qWaitFor([] { return timers().idt_resize == 0; }, 1000));
    }
};

TEST(MinimumSize, FollowsTheLayoutUnit)
{
    // At unit 1 the minimum is 820 x 610. At 1.25 it is 1025 x 762.5, cut to 762, so the width
    // scales exactly and the height loses its fraction.
    EXPECT_EQ(minimum_width(1.0f), 820);
    EXPECT_EQ(minimum_height(1.0f), 610);
    EXPECT_EQ(minimum_width(1.25f), 1025);
    EXPECT_EQ(minimum_height(1.25f), 762);
}

TEST_F(RelayoutTest, SizeChangesGiveOneDeferredRelayout)
{
    ASSERT_GT(unit(), 0.0f) << "start-up laid the window out";
    const int before = platform::main_window().last_size[0];
    // Two resizes in a row only start the timer. The recorded last_size[0] keeps its old value
    // until the timer fires and then holds the second width, so the first width never gets a
    // relayout of its own.
    window()->resize(before + 10, window()->height());
    window()->resize(before + 20, window()->height());
    EXPECT_NE(timers().idt_resize, 0);
    EXPECT_EQ(platform::main_window().last_size[0], before) << "nothing at once";
    ASSERT_TRUE(QTest::qWaitFor([] { return timers().idt_resize == 0; }, 1000));
    EXPECT_EQ(platform::main_window().last_size[0], before + 20);
}

TEST_F(RelayoutTest, PlacesByRuleAtEverySizeDownToTheMinimum)
{
    const float s = unit();
    const int min_w = minimum_width(s);
    const int min_h = minimum_height(s);
    const QSize least = least_size(window(), s);
    // One size lies far below the minimum. The window then stays at least, the larger of the
    // layout minimum and what least_window_size allows on the screen, and the rules are checked
    // against the client size the window really gets.
    for (QSize size : {QSize(min_w + 400, min_h + 300), QSize(100, 80), QSize(min_w + 1, min_h), QSize(min_w + 250, min_h + 50)}) {
        SCOPED_TRACE(size.width());
        drag_to(size.width(), size.height());
        EXPECT_EQ(window()->width(), std::max(size.width(), least.width()));
        EXPECT_EQ(window()->height(), std::max(size.height(), least.height()));

        const int W = main().client()->width();
        const int H = main().client()->height();
        // xG is the shared column for these controls: with W = 1000 and s = 1, every one of them
        // sits at x 966.
        const int xG = static_cast<int>(W - 34 * s);
        for (int vertical : {1298, 1184, 1300, 1297, 1287})
            EXPECT_EQ(graph(vertical).x(), xG) << vertical << ": one column with the scroll bar";
        EXPECT_EQ(graph(1322).width(), static_cast<int>(W - 40 * s));
        EXPECT_EQ(graph(1297).y(), static_cast<int>(H - 290 * s));
        const QRect bar = platform::dialog_records().text_page.control(1252)->geometry();
        EXPECT_EQ(bar.x(), static_cast<int>(W - 28 * s));
        EXPECT_EQ(bar.height(), static_cast<int>(H - 140 * s));
        EXPECT_EQ(main().control(1074)->geometry(),
                  QRect(0, static_cast<int>(65 * s), static_cast<int>(W - 4 * s), static_cast<int>(H - 90 * s)));
        EXPECT_EQ(platform::main_window().hwnd_toolbar->width(), window()->width()) << "the toolbar spans the window";
    }
}

TEST_F(RelayoutTest, AMinimizedWindowKeepsItsControls)
{
    const QRect before = graph(1322);
    // While minimised, resize_vantrel must leave both the controls and the recorded size alone, so
    // the tiny minimised size does not squeeze the layout.
    const int last_width = platform::main_window().last_size[0];
    window()->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(window()->isMinimized());
    window()->resize(200, 150);
    resize_vantrel();
    EXPECT_EQ(graph(1322), before);
    EXPECT_EQ(platform::main_window().last_size[0], last_width);

    window()->setWindowState(Qt::WindowNoState);
    resize_vantrel();
    // The 200-pixel width set while minimised is raised to the least width once the window is
    // restored and laid out again.
    EXPECT_EQ(window()->width(), least_size(window(), unit()).width()) << "restored, it is laid out again";
}

} // namespace
} // namespace vantrel::shell::testing

// The relayout against its rules at the unit the screen gives (1 at 96 dpi; the same tests run
// again at 144 dpi, where it is 1.5), with nothing overlapping and no text clipped.
namespace vantrel::shell::testing {
namespace {

using platform::DialogRecord;

// Cuts toward zero, as static_cast does; every rule's rectangle goes through this so the test
// rounds the same way as the code, for example t(65 * 1.5) is 97.
int t(double x)
{
    return static_cast<int>(x);
}

// One rule: the page holding the control, the control's id, and a function that gives its
// rectangle.
struct Expected {
    const char* page;   // "main", "text", "graph" or "param"
    int id;
    // The rectangle for client size W x H and unit s.
    QRect (*rect)(int W, int H, float s);
};

// The rules' rectangles, written out from the rules themselves.
const Expected expected_rects[] = {
    {"main", 1074, [](int W, int H, float s) { return QRect(0, t(65 * s), t(W - 4 * s), t(H - 90 * s)); }},
    {"main", 1359, [](int, int, float s) { return QRect(t(130 * s), t(38 * s), t(16 * s), t(18 * s)); }},
    {"text", 1207, [](int W, int, float s) { return QRect(t(88 * s), 0, W - t(120 * s), t(18 * s)); }},
    {"text", 1072, [](int W, int H, float s) { return QRect(0, t(20 * s), t(W - 32 * s), t(H - 140 * s)); }},
    {"text", 1209, [](int W, int, float s) { return QRect(t(W - 28 * s), 0, t(16 * s), t(18 * s)); }},
    {"text", 1252, [](int W, int H, float s) { return QRect(t(W - 28 * s), t(20 * s), t(16 * s), t(H - 140 * s)); }},
    {"graph", 1017, [](int W, int, float s) {
         // The nested cuts follow the rule's steps, and cutting each part can differ by a pixel
         // from cutting the sum. At s = 1.5: t(105) + t(7.5) = 112, then + 6 gives xF 118.
         const int xF = t(t(70 * s) + t(5 * s) + 4 * s);
         return QRect(xF, t(7 * s), t(W - xF - 24 * s), t(20 * s));
     }},
    {"graph", 30004, [](int W, int, float s) {
         // Two 80s-wide steps back from the right edge, with a 16s and then a 10s gap, each cut as
         // the rule cuts it.
         return QRect(t(t(W - t(80 * s) - 16 * s) - t(80 * s) - 10 * s), t(33 * s), t(80 * s), t(20 * s));
     }},
    {"graph", 1322, [](int W, int H, float s) { return QRect(t(4 * s), t(60 * s), t(W - 40 * s), t(H - 240 * s)); }},
    {"graph", 1298, [](int W, int, float s) { return QRect(t(W - 34 * s), t(64 * s), t(18 * s), t(80 * s)); }},
    {"graph", 1297, [](int W, int H, float s) { return QRect(t(W - 34 * s), t(H - 290 * s), t(18 * s), t(80 * s)); }},
    {"graph", 1287, [](int W, int H, float s) { return QRect(t(W - 34 * s), t(H - 200 * s), t(18 * s), t(18 * s)); }},
    {"graph", 1295, [](int, int H, float s) { return QRect(t(60 * s), t(H - 178 * s), t(100 * s), t(18 * s)); }},
    {"graph", 1296, [](int W, int H, float s) { return QRect(t(W - 168 * s), t(H - 178 * s), t(100 * s), t(18 * s)); }},
    {"graph", 1184, [](int W, int H, float s) { return QRect(t(W - 34 * s), t(H / 2 - 100 * s), t(18 * s), t(18 * s)); }},
    {"graph", 1300, [](int W, int H, float s) { return QRect(t(W - 34 * s), t(H / 2 - 80 * s), t(18 * s), t(50 * s)); }},
    {"graph", 1230, [](int W, int H, float s) { return QRect(t(W - 54 * s), t(H - 178 * s), t(40 * s), t(20 * s)); }},
    {"graph", 1229, [](int, int H, float s) { return QRect(t(5 * s), t(H - 178 * s), t(40 * s), t(18 * s)); }},
    {"graph", 1245, [](int W, int H, float s) { return QRect(2 * W / 3, t(H - 178 * s), t(30 * s), t(18 * s)); }},
    {"graph", 1251, [](int W, int H, float s) { return QRect(2 * W / 3 + t(40 * s), t(H - 178 * s), t(30 * s), t(18 * s)); }},
    // The title row keeps the template's left edges (205 and 298 dialog units) and runs to W - w30.
    {"param", 1055, [](int W, int, float s) {
         // Dialog units become pixels at 6/4 across and 13/8 down per unit of s: at s = 1, 298
         // across gives 447 and 28 down gives 45.5, cut to 45.
         const int x = t(298 * 6.0 * s / 4);
         return QRect(x, t(28 * 13.0 * s / 8), W - x - t(30 * s), t(20 * s));
     }},
    {"param", 1498, [](int, int, float s) {
         return QRect(t(205 * 6.0 * s / 4), t(28 * 13.0 * s / 8), t(90 * 6.0 * s / 4), t(20 * s));
     }},
    {"param", 1332, [](int W, int, float s) { return QRect(t(4 * s), t(30 * s), t(W - 22 * s), t(134 * s)); }},
    {"param", 1303, [](int W, int, float s) {
         // Each group starts 2s below the one above it: at s = 1, this one starts at 30 + 134 + 2
         // = 166.
         return QRect(t(4 * s), t(t(30 * s) + t(134 * s) + 2 * s), t(W - 22 * s), t(136 * s));
     }},
    {"param", 1313, [](int W, int, float s) {
         const int yR = t(t(30 * s) + t(134 * s) + 2 * s);
         // At s = 1 the third group starts at 136 + 166 + 2 = 304.
         return QRect(t(4 * s), t(t(136 * s) + yR + 2 * s), t(W - 22 * s), t(132 * s));
     }},
    {"param", 1016, [](int, int, float s) { return QRect(t(5 * s), t(7 * s), t(130 * s), t(20 * s)); }},
    {"param", 1017, [](int W, int, float s) {
         const int xS = t(t(5 * s) + t(130 * s) + 4 * s);
         return QRect(xS, t(7 * s), t(W - xS - 30 * s), t(20 * s));
     }},
    {"param", 1086, [](int W, int, float s) { return QRect(t(W - t(70 * s) - 26 * s), t(180 * s), t(70 * s), t(20 * s)); }},
    {"param", 1288, [](int W, int, float s) { return QRect(t(W - t(70 * s) - 26 * s), t(318 * s), t(70 * s), t(20 * s)); }},
};

DialogRecord& record_of(std::string_view page)
{
    platform::DialogRecords& r = platform::dialog_records();
    // Any string other than "main", "text" or "graph" falls through to the param page.
    return page == "main" ? r.main : page == "text" ? r.text_page : page == "graph" ? r.graph_page : r.param_page;
}

QString shown_text(const QWidget* w)
{
    // StatusPart is tried before QLabel, so a status part reports the text it actually shows
    // rather than its full label text.
    if (const auto* part = qobject_cast<const StatusPart*>(w))
        return part->shown_text();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return QString(button->text()).remove(QLatin1Char('&'));
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    // Any other widget gives an empty text, and clipped never reports such a widget.
    return {};
}

// The part of a control that shows something: a label's text where its alignment puts it, a
// check box's mark and text; a group box counts by its title strip (its frame encloses others).
QRect ink(const QWidget* w)
{
    const QRect g = w->geometry();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // A framed, empty or word-wrapped label counts with its whole geometry.
        if (label->frameStyle() != QFrame::NoFrame || label->text().isEmpty() || label->wordWrap())
            return g;
        // Otherwise the text's bounding box is placed in the contents rect by the label's
        // alignment, moved into parent coordinates and clipped to the label. Two labels may then
        // share a row as long as their texts do not touch.
        const QRect text = label->fontMetrics().boundingRect(label->contentsRect(), int(label->alignment()), label->text());
        return text.translated(g.topLeft()).intersected(g);
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return QRect(g.topLeft(), QSize(std::min(g.width(), w->sizeHint().width()), g.height()));
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return QRect(g.left(), g.top(), g.width(), box->fontMetrics().height());
    return g;
}

// Where a control's text would not fit into the room its control gives it.
std::string clipped(const QWidget* w)
{
    // Blank text never counts as clipped. The result is empty when the text fits; otherwise it
    // names the control with the size needed and the size available, so EXPECT_EQ(clipped(w), "")
    // prints the reason on failure.
    const QString text = shown_text(w);
    if (text.trimmed().isEmpty())
        return {};
    const QFontMetrics fm = w->fontMetrics();
    int room_w = w->width();
    int room_h = w->height();
    int need_w = fm.horizontalAdvance(text);
    int need_h = fm.height();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // A label's room is its contents rect, inside any frame, rather than its whole widget.
        room_w = label->contentsRect().width();
        room_h = label->contentsRect().height();
        // Wrapped text needs only its longest word across and heightForWidth down: "Simulation
        // parameters changed" needs the width of "parameters".
        if (label->wordWrap()) {
            need_w = 0;
            need_h = label->heightForWidth(w->width());
            for (const QString& line : text.split(QLatin1Char('\n')))
                for (const QString& word : line.split(QLatin1Char(' ')))
                    need_w = std::max(need_w, fm.horizontalAdvance(word));
        }
    } else if (const auto* push = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        // The style's contents rect leaves out the button's bevel, so the room is narrower than
        // the widget.
        room_w = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(w);
        const auto element = qobject_cast<const QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        // The same applies to check and radio boxes, whose contents rect excludes the mark.
        room_w = w->style()->subElementRect(element, &option, w).width();
    } else if (qobject_cast<const QGroupBox*>(w)) {
        // A group box title is given two average character widths of margin on top of its text.
        need_w += 2 * fm.averageCharWidth();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        const QMargins m = edit->textMargins();
        need_w += m.left() + m.right() + 6;   // frame and the edit's own margin
        need_h += 2;
    }
    if (need_w <= room_w && need_h <= room_h)
        return {};
    return w->objectName().toStdString() + " \"" + text.toStdString() + "\" needs " + std::to_string(need_w) + "x"
           + std::to_string(need_h) + ", has " + std::to_string(room_w) + "x" + std::to_string(room_h);
}

bool shows(const QWidget* w)
{
    // Hidden controls, and controls collapsed to one pixel or less in either direction, are left
    // out of the page checks.
    return w->isVisibleTo(w->parentWidget()) && w->width() > 1 && w->height() > 1;
}

class LayoutRulesTest : public ShellTest {
protected:
    float s() { return platform::main_window().unit_layout; }
    int W() { return main().client()->width(); }
    int H() { return main().client()->height(); }
    void size_to(int width, int height)
    {
        main().window()->resize(width, height);
        // resize_vantrel is called directly rather than waiting for the resize timer, and pending
        // events are processed afterwards so the geometries are final before anything reads them.
        resize_vantrel();
        QApplication::processEvents();
    }
    // The largest texts the header shows: the spectrum selector and three-digit counts; and the
    // channel fields of the largest spectrum.
    void widest_header()
    {
        // The selector text is set before lay_out_main_header, so the header is laid out for it;
        // the counts and channel fields only receive text and are then checked to hold it.
        main().set_text(1220, "Spectrum number");
        lay_out_main_header();
        main().set_text(1219, "100");
        main().set_text(main_control::dataset_count, "100");
        platform::dialog_records().graph_page.set_text(1227, "1048575");
        platform::dialog_records().graph_page.set_text(1228, "1048576");
    }
    void check_page(const char* name, const QWidget* page)
    {
        SCOPED_TRACE(name);
        std::vector<const QWidget*> controls;
        std::vector<const QWidget*> groups;
        for (const QObject* child : page->children()) {
            const auto* w = qobject_cast<const QWidget*>(child);
            // Only visible children named control_... are checked.
            if (!w || !w->objectName().startsWith(QLatin1String("control_")) || !shows(w))
                continue;
            // A child's geometry is in its page's coordinates, so it must lie within the page's
            // own rect.
            EXPECT_TRUE(page->rect().contains(w->geometry()))
                << w->objectName().toStdString() << " lies outside its page " << page->width() << "x" << page->height();
            EXPECT_EQ(clipped(w), "");
            (qobject_cast<const QGroupBox*>(w) ? groups : controls).push_back(w);
        }
        // Group boxes may not meet one another at all.
        for (std::size_t i = 0; i < groups.size(); ++i)
            for (std::size_t j = i + 1; j < groups.size(); ++j)
                EXPECT_FALSE(groups[i]->geometry().intersects(groups[j]->geometry()))
                    << groups[i]->objectName().toStdString() << " and " << groups[j]->objectName().toStdString();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(ink(controls[i]).intersects(ink(controls[j])))
                    << controls[i]->objectName().toStdString() << " overlaps " << controls[j]->objectName().toStdString();
            for (const QWidget* group : groups) {
                const QRect g = group->geometry();
                const QRect c = controls[i]->geometry();
                // A control may touch a group box only by lying wholly inside it and clear of its
                // title strip.
                EXPECT_TRUE(!g.intersects(c) || (g.contains(c) && !ink(group).intersects(ink(controls[i]))))
                    << controls[i]->objectName().toStdString() << " crosses " << group->objectName().toStdString();
            }
        }
    }
    void check_everything(const std::string& picture)
    {
        widest_header();
        platform::DialogRecords& r = platform::dialog_records();
        // The frame: the bars whole in the window, the tab control and its pages above the band
        // of the client that the status bar covers.
        check_bars();
        const QWidget* bar = platform::main_window().hwnd_statusbar;
        ASSERT_NE(bar, nullptr);
        const QWidget* tabs = main().control(main_control::tabs);
        // bottom() is the last pixel row, so the tab control must end at least one row above the
        // band the status bar covers.
        EXPECT_LE(tabs->geometry().bottom(), H() - bar->height() - 1);
        for (const DialogRecord* page : {&r.text_page, &r.graph_page, &r.param_page})
            EXPECT_TRUE(tabs->rect().contains(page->window()->geometry())) << page->id();
        check_page("main", main().client());
        const char* names[] = {"param", "text", "graph"};
        for (int tab = 1; tab <= 3; ++tab) {
            // Tabs 1 to 3 show the param, text and graph pages in turn, so tab n is checked
            // against names[n - 1].
            main().set_integer(main_control::tabs, tab, platform::Select::state);
            QApplication::processEvents();
            check_page(names[tab - 1], record_of(names[tab - 1]).window());
            save_picture(picture + "_" + names[tab - 1]);
        }
        // Tab 1 is selected again so that later checks start from the same page.
        main().set_integer(main_control::tabs, 1, platform::Select::state);
    }
    // Where the window shows a widget, in its own coordinates.
    QRect in_window(const QWidget* w) { return QRect(w->mapTo(main().window(), QPoint(0, 0)), w->size()); }
    // The toolbar and the status bar stay whole in the window, outside what scrolls: the toolbar
    // right under the menu, the status bar along the window's bottom edge, both as wide as the
    // window, and the scroll area under neither; scrolled to its far corner, they have not moved.
    void check_bars()
    {
        const QWidget* window = main().window();
        const QWidget* tools = platform::main_window().hwnd_toolbar;
        const QWidget* status = platform::main_window().hwnd_statusbar;
        QScrollArea* area = main().scroll_area();
        ASSERT_NE(tools, nullptr);
        ASSERT_NE(status, nullptr);
        ASSERT_NE(area, nullptr);
        QApplication::processEvents();   // the scroll bars as the window shows them
        // bottom() + 1 is the first row below the menu bar, where the toolbar must start.
        const int below_menu = in_window(main().menu_bar()).bottom() + 1;
        // The check runs at both ends of the scroll range: bars that lived inside the scroll area
        // would move when it is scrolled to the far corner.
        for (const bool far_corner : {false, true}) {
            SCOPED_TRACE(far_corner ? "scrolled to the far corner" : "not scrolled");
            for (QScrollBar* scroll : {area->horizontalScrollBar(), area->verticalScrollBar()})
                scroll->setValue(far_corner ? scroll->maximum() : 0);
            QApplication::processEvents();
            EXPECT_TRUE(tools->isVisible());
            EXPECT_TRUE(status->isVisible());
            EXPECT_EQ(in_window(tools), QRect(0, below_menu, window->width(), tools->height()));
            EXPECT_EQ(in_window(status),
                      QRect(0, window->height() - status->height(), window->width(), status->height()));
            EXPECT_FALSE(in_window(area).intersects(in_window(status))) << "the scroll area runs under the status bar";
            EXPECT_FALSE(in_window(area).intersects(in_window(tools))) << "the scroll area runs under the toolbar";
        }
        // Scrolling back to the origin means later checks and pictures start unscrolled.
        for (QScrollBar* scroll : {area->horizontalScrollBar(), area->verticalScrollBar()})
            scroll->setValue(0);
    }
    void save_picture(const std::string& name)
    {
        const std::filesystem::path folder = ::vantrel::testing::output_folder() / "layout";
        std::filesystem::create_directories(folder);
        const int dpi = main().window()->logicalDpiY();
        const QSize screen = main().window()->screen()->geometry().size();
        // The file name carries the screen size and dpi, so runs at 96 and 144 dpi write separate
        // pictures.
        const std::string file = name + "_" + std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "_"
                                 + std::to_string(dpi) + "dpi.png";
        EXPECT_TRUE(main().window()->grab().save(QString::fromStdString((folder / file).string()))) << file;
    }
};

TEST_F(LayoutRulesTest, TheUnitFollowsTheScreensDpi)
{
    const int dpi = main().window()->logicalDpiY();
    // The unit equals the logical dpi divided by 96, for example 1.5 at 144 dpi.
    EXPECT_FLOAT_EQ(s(), dpi / 96.0f) << "16 pixels of system font at 96 dpi give 1";
    // The templates' dialog units agree with the rules: 6 x 13 pixels a unit pair at s = 1.
    EXPECT_EQ(main().du_to_x(4), t(6 * s()));
    // Four dialog units across give t(6s) pixels and eight down give t(13s), which is how the
    // rules convert the templates.
    EXPECT_EQ(main().du_to_y(8), t(13 * s()));
    // At start-up the window has the least width, because the template's own width is below the
    // minimum.
    EXPECT_EQ(main().window()->width(), least_size(main().window(), s()).width())
        << "the template's width is below the minimum";
}

TEST_F(LayoutRulesTest, EveryRuleHoldsAtTheMinimumAndOnAWideWindow)
{
    // Two sizes are checked: the minimum at this unit, and 1300 x 900 scaled by the unit.
    for (QSize size : {QSize(minimum_width(s()), minimum_height(s())), QSize(t(1300 * s()), t(900 * s()))}) {
        SCOPED_TRACE(size.width());
        size_to(size.width(), size.height());
        for (const Expected& e : expected_rects) {
            const QWidget* control = record_of(e.page).control(e.id);
            ASSERT_NE(control, nullptr) << e.id;
            EXPECT_EQ(control->geometry(), e.rect(W(), H(), s())) << e.page << " " << e.id;
        }
        const QWidget* page = platform::dialog_records().param_page.window();
        // At s = 1 with a client of 1000 x 700, the param page is 990 x 580.
        EXPECT_EQ(page->geometry().size(), QSize(t(W() - 10 * s()), t(H() - 120 * s())));
        // At s = 1.5 with H = 700, the graph page is 700 - 132 - 2 * 30 = 508 pixels high.
        EXPECT_EQ(platform::dialog_records().graph_page.window()->height(), t(H() - 88 * s() - 2 * t(20 * s())));
    }
}

TEST_F(LayoutRulesTest, NothingOverlapsOrIsClippedAtTheDefaultSize)
{
    check_everything("default");
}

TEST_F(LayoutRulesTest, NothingOverlapsOrIsClippedAtTheMinimumSize)
{
    size_to(minimum_width(s()), minimum_height(s()));
    check_everything("minimum");
}

TEST_F(LayoutRulesTest, NothingOverlapsOrIsClippedOnAWideWindow)
{
    size_to(t(1300 * s()), t(900 * s()));
    check_everything("wide");
}

TEST_F(LayoutRulesTest, TheChannelFieldsHoldSevenDigitsAndKeepTheirOuterEdges)
{
    for (QSize size : {QSize(minimum_width(s()), minimum_height(s())), QSize(t(1300 * s()), t(900 * s()))}) {
        SCOPED_TRACE(size.width());
        size_to(size.width(), size.height());
        widest_header();
        const DialogRecord& graph = platform::dialog_records().graph_page;
        const QRect first = graph.control(1227)->geometry();
        const QRect last = graph.control(1228)->geometry();
        // The first field keeps its left edge at 5s and the last keeps its right edge. Both are at
        // least 40s wide and the same width, so any widening for seven digits happens toward the
        // inside.
        EXPECT_EQ(first.topLeft(), QPoint(t(5 * s()), t(H() - 154 * s())));
        EXPECT_EQ(first.height(), t(18 * s()));
        // right() is the last pixel column, so right() + 1 is the edge the rule gives.
        EXPECT_EQ(last.right() + 1, t(W() - 54 * s()) + t(40 * s())) << "the rule's right edge";
        EXPECT_EQ(last.top(), t(H() - 154 * s()));
        EXPECT_EQ(last.height(), t(20 * s()));
        EXPECT_GE(first.width(), t(40 * s()));
        EXPECT_EQ(last.width(), first.width());
        EXPECT_EQ(clipped(graph.control(1227)), "");
        EXPECT_EQ(clipped(graph.control(1228)), "");
    }
}

// The parts end at 150 and 500 pixels at a unit of 1 and grow with it, the first where its
// longer text needs more, so the texts of the first two parts fit at every dpi.
TEST_F(LayoutRulesTest, TheStatusBarsPartsGrowWithTheUnit)
{
    auto* bar = qobject_cast<StatusBarWidget*>(platform::main_window().hwnd_statusbar);
    ASSERT_NE(bar, nullptr);
    // The first part ends at 150s or later, for its longer texts.
    EXPECT_GE(bar->part_right(1), t(150 * s()));
    // At s = 1.5 the second part is 750 - 225 = 525 pixels wide.
    EXPECT_EQ(bar->part_right(2) - bar->part_right(1), t(500 * s()) - t(150 * s())) << "the second keeps its width";
    EXPECT_EQ(bar->part_right(3), bar->width());
    const QList<QLabel*> parts = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(parts.size(), 3);
    for (const char* state : {"Ready for Simulation", "Simulation parameters changed"}) {
        // Both state texts have to fit in the first part.
        set_status_text(status_part::state, state);
        EXPECT_EQ(clipped(parts[0]), "");
    }
    set_status_text(status_part::data, "No simulation parameters available");
    EXPECT_EQ(clipped(parts[1]), "");
    save_picture("status_bar");
}

// After a run in a deep folder, the message part shows the start of its sentence and the spectrum
// file's name, the folder giving way in its middle; it holds the whole text, which is its tooltip.
TEST_F(LayoutRulesTest, TheMessagePartShowsTheSentenceAndTheFilesName)
{
    auto* bar = qobject_cast<StatusBarWidget*>(platform::main_window().hwnd_statusbar);
    ASSERT_NE(bar, nullptr);
    const auto* part = qobject_cast<const StatusPart*>(bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(2));
    ASSERT_NE(part, nullptr);
    // A single 52-letter folder name makes the path long enough that its middle has to give way.
    const std::string file = folder_.file(std::string(52, 'a') + "/example.dat");
    for (const std::string sentence : {"Spectra generated in ", "Spectra appended to "}) {
        SCOPED_TRACE(sentence);
        status(sentence + file);
        const QString whole = QString::fromStdString(sentence + file);
        EXPECT_EQ(bar->part_text(3), whole) << "the status bar holds the text as it was set";
        EXPECT_EQ(clipped(part), "");
        const QString shown = part->shown_text();
        // The shown text keeps the leading word and ends with an ellipsis followed by the file's
        // name.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Spectra ")) && shown.endsWith(QStringLiteral("\u2026/example.dat")))
            << shown.toStdString();
        // The sentence shows whole where the part has room for it beside the name.
        const QString sentence_and_name = QString::fromStdString(sentence) + QStringLiteral("\u2026/example.dat");
        // The sentence is required whole only when the sentence, the ellipsis and the name fit
        // within the contents width less half an x width; otherwise only the leading word is
        // checked.
        if (ink_width(part->fontMetrics(), sentence_and_name) <= part->contentsRect().width() - part->fontMetrics().horizontalAdvance('x') / 2) {
            EXPECT_TRUE(shown.startsWith(QString::fromStdString(sentence))) << shown.toStdString();
        }
        EXPECT_EQ(part->toolTip(), whole);
    }
    save_picture("status_bar_deep_folder");
    // A bare name fits whole, its last pixel column too.
    status("Spectra generated in example.dat");
    EXPECT_EQ(part->shown_text(), QStringLiteral("Spectra generated in example.dat"));
    // When nothing is cut, the part sets no tooltip.
    EXPECT_EQ(part->toolTip(), QString());
}

// The label's text stands on the line of its field's text, as every other label's does: where
// the label draws it, in the middle of the field's height.
TEST_F(LayoutRulesTest, TheTitleLabelStandsOnTheLineOfItsField)
{
    const auto* label = static_cast<const QLabel*>(page().control(1498));
    const QWidget* field = page().control(1055);
    // itemTextRect gives where the label draws its text by its alignment; its centre, moved into
    // parent coordinates, must be within a pixel of the field's centre.
    const QRect text = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), int(label->alignment()),
                                                    true, label->text());
    EXPECT_NEAR(label->y() + text.center().y(), field->geometry().center().y(), 1);
}

TEST_F(LayoutRulesTest, TheToolbarPicturesGrowWithTheUnit)
{
    // The pictures are 16s x 15s: at s = 1.5 that is 24 x 22, since 22.5 is cut.
    const QSize expected(t(16 * s()), t(15 * s()));
    int buttons = 0;
    for (const QToolButton* button : platform::main_window().hwnd_toolbar->findChildren<QToolButton*>()) {
        EXPECT_EQ(button->iconSize(), expected);
        EXPECT_EQ(button->icon().actualSize(button->iconSize()), expected) << "the picture fills its room";
        ++buttons;
    }
    // The toolbar must hold exactly nine buttons.
    EXPECT_EQ(buttons, 9);
}

TEST_F(LayoutRulesTest, TheStatusBarDocksWhateverPlaceItIsGiven)
{
    QWidget* bar = platform::main_window().hwnd_statusbar;
    const QRect docked = bar->geometry();
    // Moving the bar to an arbitrary place is undone at once, and it keeps its docked geometry.
    bar->setGeometry(2, 10, 100, 80);
    EXPECT_EQ(bar->geometry(), docked);
    size_to(W() + 100, main().window()->height() + 50);
    // After the window grows, the bar still sits on its parent's last row with the same height.
    EXPECT_EQ(bar->geometry().bottom(), bar->parentWidget()->height() - 1);
    EXPECT_EQ(bar->height(), docked.height());
}

// Maximised, the window is as large as the screen's room and the bars stay whole in it.
TEST_F(LayoutRulesTest, TheBarsStayWholeInAMaximisedWindow)
{
    main().window()->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    // Events are processed both before and after the relayout, so the maximised state is applied
    // first and the result is laid out before the bars are checked.
    resize_vantrel();
    QApplication::processEvents();
    check_bars();
    save_picture("maximised");
    // The normal state is restored for the tests that follow.
    main().window()->setWindowState(Qt::WindowNoState);
}

} // namespace
} // namespace vantrel::shell::testing
