/*
 * Tests the clipboard functions against a recording host and the Qt system clipboard. Copying cuts
 * trailing blanks, a metafile replaces the text, and a busy clipboard changes nothing. Pasting
 * fills a fixed-length text. clipboard_to_file stores the clipboard text in the file named by a
 * 260-character field and blanks that field on failure. Every I/O step of that store is swept
 * through a failure.
 */
#include "text_page_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cerrno>
#include <filesystem>

#include "common/fixed_text.h"
#include "common/raw_files.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

#include "platform/qt_clipboard_host.h"
#include "platform/recording_clipboard_host.h"
#include "views/clipboard.h"
#include "views/text_lines.h"

namespace vantrel::views {
namespace {

using testing_support::TextPageTest;

// "tau 0.125   " is held as "tau 0.125"; an all-blank text still goes out, leaving the clipboard
// empty rather than unchanged.
TEST(ClipboardTest, TextGoesWithoutTrailingBlanks)
{
    platform::RecordingClipboardHost clipboard;
    write_to_clipboard("tau 0.125   ");
    EXPECT_EQ(clipboard.held, "tau 0.125");
    write_to_clipboard("    ");
    EXPECT_EQ(clipboard.held, "") << "an empty text replaces what was there";
    EXPECT_EQ(clipboard.text(), "");
}

TEST(ClipboardTest, HeldByAnotherProgramNothingHappens)
{
    platform::RecordingClipboardHost clipboard;
    write_to_clipboard("first");
    // busy makes the host refuse as if another program held the clipboard; writes records only the
    // write that went through.
    clipboard.busy = true;
    write_to_clipboard("second");
    clipboard.busy = false;
    EXPECT_EQ(clipboard.held, "first");
    EXPECT_EQ(clipboard.writes, std::vector<std::string>{"first"});
}

TEST(ClipboardTest, RoundTripThroughTheSystemClipboard)
{
    platform::QtClipboardHost system;
    // CR LF reaches Qt as LF and comes back as CR LF from text(), so the host converts line ends
    // both ways.
    ASSERT_TRUE(system.set_text("line 1\r\nT\xC3\xA4tigkeit"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("line 1\nT\xC3\xA4tigkeit"));
    EXPECT_EQ(system.text(), "line 1\r\nT\xC3\xA4tigkeit");
    // Without a host of its own the program copies onto the system clipboard.
    write_to_clipboard("copied  ");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("copied"));
}

TEST(ClipboardTest, AMetafileReplacesTheTextAndGoesWithoutTrailingBlanks)
{
    platform::RecordingClipboardHost clipboard;
    write_to_clipboard("text");
    // Two blanks are appended to the metafile to show they are cut as a text's are; the text held
    // before is dropped.
    const std::string emf = std::string("\x01\0\0\0EMF", 8) + "  ";
    emf_to_clipboard(emf);
    EXPECT_EQ(clipboard.metafile, std::string("\x01\0\0\0EMF", 8));
    EXPECT_EQ(clipboard.text(), std::nullopt) << "the clipboard holds the metafile alone";
    clipboard.busy = true;
    emf_to_clipboard("other");
    clipboard.busy = false;
    EXPECT_EQ(clipboard.metafile, std::string("\x01\0\0\0EMF", 8)) << "held by another program: nothing happens";
}

TEST(ClipboardTest, AMetafileReachesTheSystemClipboardAsItIs)
{
    platform::QtClipboardHost system;
    // The bytes hold zeros and a CR LF, which any text handling would alter; under image/x-emf
    // they must arrive byte for byte.
    const std::string emf("\x01\0\0\0\x6c\0\0\0 EMF\r\n", 14);
    ASSERT_TRUE(system.set_metafile(emf));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(QStringLiteral("image/x-emf")), QByteArray(emf.data(), static_cast<qsizetype>(emf.size())));
}

// held is the clipboard text, nullopt for none; length sizes the fixed text pasted into; pasted is
// what it must hold afterwards.
struct PasteCase {
    const char* name;
    std::optional<std::string> held;
    std::size_t length;
    std::string pasted;
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class PasteClipboardTest : public ::testing::TestWithParam<PasteCase> {};

// Traced from the cases: "abc" into 6 bytes gives "abc", a NUL and two blanks; into 4 just "abc"
// and the NUL; into 2 only "ab", no NUL; an empty text gives a NUL and blanks; no text leaves all
// blanks.
TEST_P(PasteClipboardTest, CopiesTheTextAndItsNulAsFarAsTheTextHolds)
{
    const PasteCase& c = GetParam();
    platform::RecordingClipboardHost clipboard;
    clipboard.held = c.held;
    std::string text(c.length, 'x');
    paste_clipboard(text);
    EXPECT_EQ(c.pasted, text);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, PasteClipboardTest,
    ::testing::Values(PasteCase{"LongerThanTheClipboard", "abc", 6, std::string("abc\0  ", 6)},
                      PasteCase{"JustTheNul", "abc", 4, std::string("abc\0", 4)},
                      PasteCase{"ShorterThanTheClipboard", "abc", 2, "ab"},
                      PasteCase{"EmptyClipboardText", "", 3, std::string("\0  ", 3)},
                      PasteCase{"NoTextOnTheClipboard", std::nullopt, 3, "   "}),
    vantrel::testing::NamedCases{});

// A busy clipboard blanks the text: "xyz" becomes three blanks instead of staying.
TEST(ClipboardTest, PasteFromAClipboardHeldByAnotherProgramLeavesBlanks)
{
    platform::RecordingClipboardHost clipboard;
    clipboard.held = "abc";
    clipboard.busy = true;
    std::string text = "xyz";
    paste_clipboard(text);
    EXPECT_EQ("   ", text);
}

class ClipboardToFileTest : public ::testing::Test {
protected:
    void TearDown() override { reset_raw_files(); }

    // The name as a 260-character field.
    std::string name_field() const { return padded(target(), 260); }
    std::string target() const { return folder.file("notes.txt"); }

    testing::TempFolder folder;
    testing::ScriptedMessages messages;
    platform::RecordingClipboardHost clipboard;
};

// Only the first line loses its tabs: "a\tb\tc" is stored as "a b c" while "d\te" keeps its tab.
// An unchanged name field means success.
TEST_F(ClipboardToFileTest, StoresTheTextWithTheTabsOfItsFirstLineAsBlanks)
{
    clipboard.held = "a\tb\tc\r\nd\te\r\n";
    std::string name = name_field();
    clipboard_to_file(name);
    EXPECT_EQ("a b c\r\nd\te\r\n", testing::read_bytes(target()));
    EXPECT_EQ(name_field(), name) << "the name says the text is stored";
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ((testing::FolderFiles{{"notes.txt", "a b c\r\nd\te\r\n"}}), testing::folder_files(folder.path()))
        << "no temporary file is left";
}

// Tab replacement covers 200 bytes: the tab at index 199 becomes a blank, the one at 200 stays, as
// does the tab after the newline.
TEST_F(ClipboardToFileTest, OnlyTheFirst200BytesOfTheFirstLineLoseTheirTabs)
{
    const std::string text = std::string(199, 'a') + "\t\t" + "\n\t";
    clipboard.held = text;
    std::string name = name_field();
    clipboard_to_file(name);
    EXPECT_EQ(std::string(199, 'a') + " \t\n\t", testing::read_bytes(target()));
}

// "before\0after" stores "before". The loop then grows the text to at least 3 * 8192 + 100 = 24676
// bytes, more than three pieces, which must come back whole.
TEST_F(ClipboardToFileTest, StopsAtTheFirstNulAndWritesALongTextWhole)
{
    clipboard.held = std::string("before\0after", 12);
    std::string name = name_field();
    clipboard_to_file(name);
    EXPECT_EQ("before", testing::read_bytes(target()));

    std::string long_text;
    for (int i = 0; long_text.size() < 3 * 8192 + 100; ++i)
        long_text += "line " + std::to_string(i) + "\r\n";
    clipboard.held = long_text;
    clipboard_to_file(name);
    EXPECT_EQ(long_text, testing::read_bytes(target())) << "pieces of 8192 bytes, one after the other";
}

// The file keeps "old" both before any text is held and while the clipboard is busy; no message,
// name unchanged.
TEST_F(ClipboardToFileTest, WithoutATextOnTheClipboardNothingHappens)
{
    testing::write_bytes(target(), "old");
    std::string name = name_field();
    clipboard_to_file(name);
    clipboard.held = "new";
    clipboard.busy = true;
    clipboard_to_file(name);
    EXPECT_EQ("old", testing::read_bytes(target()));
    EXPECT_EQ(name_field(), name);
    EXPECT_TRUE(messages.texts().empty());
}

// Links planted where a temporary file might go, under the old name or the program's own, are
// never written through; a linked target is written through its link.
TEST_F(ClipboardToFileTest, PlantedLinksAreLeftAndALinkedTargetStaysALink)
{
    // notes.txt links to real/notes.txt, and links to kept.txt sit under each temporary name
    // beside the link or its target. "new" must reach real/notes.txt while notes.txt stays a link
    // and kept.txt and every planted link stay as they were.
    testing::write_bytes(folder.file("kept.txt"), "the user's file");
    std::filesystem::create_directory(folder.file("real"));
    testing::write_bytes(folder.file("real/notes.txt"), "old");
    std::filesystem::create_symlink("real/notes.txt", target());
    const char* const planted[] = {"notes.txt.tmp", "notes.txt~vantrel.tmp", "real/notes.txt.tmp",
                                   "real/notes.txt~vantrel.tmp"};
    for (const char* link : planted)
        std::filesystem::create_symlink(folder.file("kept.txt"), folder.file(link));
    clipboard.held = "new";
    std::string name = name_field();
    clipboard_to_file(name);
    EXPECT_EQ(name_field(), name);
    EXPECT_TRUE(std::filesystem::is_symlink(target()));
    EXPECT_EQ("new", testing::read_bytes(folder.file("real/notes.txt")));
    EXPECT_EQ("the user's file", testing::read_bytes(folder.file("kept.txt")));
    for (const char* link : planted)
        EXPECT_TRUE(std::filesystem::is_symlink(folder.file(link))) << link;
}

TEST_F(ClipboardToFileTest, AFileThatCannotBeCreatedIsReportedAndTheNameBlanked)
{
    clipboard.held = "text";
    // The folder "missing" does not exist: one message names the path without its padding, and all
    // 260 characters become blanks.
    std::string name = padded(folder.file("missing/notes.txt"), 260);
    clipboard_to_file(name);
    EXPECT_EQ((std::vector<std::string>{"Problem storing text in " + folder.file("missing/notes.txt")}), messages.texts());
    EXPECT_EQ(std::string(260, ' '), name);
}

TEST_F(ClipboardToFileTest, EveryFailingStepLeavesTheOldFileAndNothingBehind)
{
    // 2 * 8192 + 10 bytes go out as 8192, 8192 and 10, hence three writes in the step list.
    std::string long_text(2 * 8192 + 10, 'x');
    std::string name;
    testing::IoFaultSweep sweep;
    // Each run starts from the old file, the long text, a fresh name and no messages; check
    // expects one message, a blanked name and the old notes.txt alone.
    sweep.arrange = [&] {
        messages.clear();
        testing::write_bytes(target(), "old");
        clipboard.held = long_text;
        name = name_field();
    };
    sweep.command = [&](testing::FaultPlan&) { clipboard_to_file(name); };
    sweep.check = [&](const testing::SeenStep&) {
        EXPECT_EQ((std::vector<std::string>{"Problem storing text in " + target()}), messages.texts());
        EXPECT_EQ(std::string(260, ' '), name);
        EXPECT_EQ((testing::FolderFiles{{"notes.txt", "old"}}), testing::folder_files(folder.path()));
    };
    sweep.watched = "notes.txt";
    const std::vector<testing::SeenStep> steps = testing::sweep_io_faults(sweep);
    std::vector<std::string> names;
    for (const testing::SeenStep& step : steps)
        names.push_back(testing::step_name(step.step));
    // The bytes reach the disk before the file takes its mode and its place, and the folder's new
    // entry after that.
    EXPECT_EQ((std::vector<std::string>{"open", "write", "write", "write", "close", "sync", "mode", "rename", "sync"}),
              names);
}

TEST_F(ClipboardToFileTest, ABlockThatCannotBeHadIsNoTextToStore)
{
    testing::FaultPlan plan;
    // Blocks over 10 bytes are refused: the store writes no file and keeps the name, copying
    // leaves the clipboard as it was, and pasting leaves blanks.
    plan.refuse_allocations_above(10);
    clipboard.held = "a text longer than ten bytes";
    std::string name = name_field();
    clipboard_to_file(name);
    EXPECT_FALSE(std::filesystem::exists(target()));
    EXPECT_EQ(name_field(), name);

    write_to_clipboard("another text longer than ten bytes");
    emf_to_clipboard("a metafile longer than ten bytes");
    std::string pasted(5, 'x');
    paste_clipboard(pasted);
    EXPECT_EQ(clipboard.held, "a text longer than ten bytes") << "the clipboard keeps what it held";
    EXPECT_EQ(clipboard.metafile, std::nullopt);
    EXPECT_EQ("     ", pasted);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(TextPageTest, CtrlCCopiesThePageSelection)
{
    platform::RecordingClipboardHost clipboard;
    ASSERT_TRUE(show("run.out", "first line\r\nsecond line\r\nthird\r\n", "Simulation report", "Heading"));
    click(page(), text_page_control::line_numbers);
    copy_text_page_selection();
    EXPECT_EQ(clipboard.held, "") << "nothing selected";

    const WindowLine* second = window_line_of(text_viewer().window_lines, 2);
    ASSERT_NE(second, nullptr);
    const std::size_t from = second->start + second->prefix + 7;   // "line"
    select_window_bytes(edit(), text_viewer().text_window, from, from + 4 + 2 + 5 + 5);
    copy_text_page_selection();
    EXPECT_EQ(clipboard.held, "line\r\n   3 third");
    EXPECT_EQ(text_viewer().text_copybuf, text_viewer().text_window);
}

} // namespace
} // namespace vantrel::views
