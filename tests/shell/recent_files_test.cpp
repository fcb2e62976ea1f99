/*
 * Checks how the recent-file lists are kept. tidy_recent_list drops entries whose file is gone,
 * repeated entries and empty entries, and it can move the current file to the top. sort_sim,
 * sort_vtl and recent_file_to_load do the same tidying on the program settings and then rewrite
 * the numbered menu items. The fixture creates a.sim to j.sim in its folder, and list turns a
 * one-character-per-entry pattern into a whole eight-entry RecentList, so each check compares two
 * lists built the same way. The one test that changes the working directory puts it back at its
 * end.
 */
#include "shell/recent_files.h"

#include "platform/menu_items.h"
#include "shell_records_fixture.h"
#include "support/case_names.h"

#include <filesystem>

namespace vantrel::shell {
namespace {

// Lists written as one character per entry: a letter a-j names an existing file "<letter>.sim",
// x, y and z name files that do not exist, and a blank is an empty entry.
class RecentFilesTest : public ShellRecordsTest {
protected:
    // Ten real files are created, so the letters a to j count as existing; x, y and z get no file
    // and so stand for entries whose file is gone.
    RecentFilesTest()
    {
        for (char c = 'a'; c <= 'j'; ++c)
            make_file(std::string(1, c) + ".sim");
    }

    // A blank gives an empty string, and any other character gives the full path of its .sim file
    // in the fixture folder, so 'x' gives a path to a file that does not exist.
    std::string name(char c) const { return c == ' ' ? std::string() : folder_.file(std::string(1, c) + ".sim"); }

    RecentList list(std::string_view entries) const
    {
        // Starting from the blank list means every slot the pattern does not reach stays empty.
        RecentList list = ProgramSettings::blank_list();
        // A pattern longer than the list fails here, and the loop below stops at the list's size,
        // so it never writes past the last slot.
        EXPECT_LE(entries.size(), list.size()) << "a list holds eight entries";
        for (std::size_t k = 0; k < std::min(entries.size(), list.size()); ++k)
            list[k] = name_field(name(entries[k]));
        return list;
    }
};

// One tidying case: the list before, the current file as a single pattern character, whether to
// promote it, and the list expected after.
struct TidyCase {
    std::string_view label;
    std::string_view before;
    char current;
    Promote promote;
    std::string_view after;
};

// gtest calls this to print a parameter, so a failing case is named by its label rather than by
// its raw bytes.
void PrintTo(const TidyCase& c, std::ostream* os) { *os << c.label; }

class RecentListTidying : public RecentFilesTest, public ::testing::WithParamInterface<TidyCase> {};

TEST_P(RecentListTidying, KeepsExistingFilesOnceWithTheCurrentOnTop)
{
    const TidyCase& c = GetParam();
    RecentList recent = list(c.before);
    std::string current = name_field(name(c.current));
    tidy_recent_list(recent, current, c.promote);
    EXPECT_EQ(recent, list(c.after));
}

// For "abcdefgh" with current 'e', e leaves slot 5 and goes to the top, giving "eabcdfgh". With
// 'j', which is not listed, the full list loses h to make room, giving "jabcdefg".
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentListTidying,
    ::testing::Values(TidyCase{"gone files close up", "axybcde ", ' ', Promote::current_file, "abcde"},
                      TidyCase{"repeats and gaps go", "ab acb  ", ' ', Promote::current_file, "abc"},
                      TidyCase{"entry 5 moves to the top", "abcdefgh", 'e', Promote::current_file, "eabcdfgh"},
                      TidyCase{"the top stays", "abc", 'a', Promote::current_file, "abc"},
                      TidyCase{"a new file pushes the last out", "abcdefgh", 'j', Promote::current_file, "jabcdefg"},
                      TidyCase{"a gone current file is not added", "abc", 'x', Promote::current_file, "abc"},
                      TidyCase{"without promotion only tidied", "ax b", 'j', Promote::nothing, "ab"},
                      TidyCase{"without promotion a listed file stays put", "abc", 'c', Promote::nothing, "abc"}),
    vantrel::testing::LabelledCases{});

// Both the stored entry and the current name carry bytes after an embedded NUL. Only the part
// before the NUL may be compared, and tidy_recent_list also writes the cut name back into current,
// which is why current is checked as well.
TEST_F(RecentFilesTest, NamesAreCutAtANul)
{
    RecentList recent = list("ab");
    // The length 5 is needed because a plain literal would end at its NUL and drop "junk".
    recent[1] = name_field(name('b') + std::string("\0junk", 5));
    std::string current = name_field(name('c') + std::string("\0", 1) + "tail");
    tidy_recent_list(recent, current, Promote::current_file);
    EXPECT_EQ(current, name_field(name('c')));
    EXPECT_EQ(recent, list("cab"));
}

TEST_F(RecentFilesTest, UntitledAndNoFileAreNeverAdded)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    // Working in the fixture folder makes the relative name Untitled.sim point at the file created
    // there, so it is refused although the file exists.
    std::filesystem::current_path(folder_.path());
    make_file("Untitled.sim");
    // Neither name may get into the list: the list must come out as "ab" both times.
    for (std::string_view current_name : {"Untitled.sim", " a.sim"}) {
        RecentList recent = list("ab");
        std::string current = name_field(current_name);
        tidy_recent_list(recent, current, Promote::current_file);
        EXPECT_EQ(recent, list("ab")) << current_name;
    }
    // EXPECT failures do not return early, so the working directory is put back here for the tests
    // that follow.
    std::filesystem::current_path(previous);
}

TEST_F(RecentFilesTest, SortSimPromotesTheParameterFileAndRewritesTheMenu)
{
    // sort_sim tidies recent_sim with run_files().sim_file as the current file: "abxc" with
    // current c becomes "cab".
    program_settings().recent_sim = list("abxc");
    run_files().sim_file = name_field(name('c'));
    sort_sim(main_window());
    EXPECT_EQ(program_settings().recent_sim, list("cab"));
    // Menu ids start at 30021 for entry 1, so id - 30020 gives the entry's number; slots past the
    // end of the list keep their number with nothing after it.
    EXPECT_EQ(platform::menu_item_text(main_window(), 30021), "&1." + name('c'));
    EXPECT_EQ(platform::menu_item_text(main_window(), 30023), "&3." + name('b'));
    for (int id = 30024; id <= 30028; ++id)
        EXPECT_EQ(platform::menu_item_text(main_window(), id), "&" + std::to_string(id - 30020) + ".");

    // Again, after the list has shrunk: each item keeps its own number.
    std::filesystem::remove(name('a'));
    // With a.sim deleted the list is "cb": b moves up to item 2, and item 3 is left with only its
    // number.
    sort_sim(main_window());
    EXPECT_EQ(platform::menu_item_text(main_window(), 30021), "&1." + name('c'));
    EXPECT_EQ(platform::menu_item_text(main_window(), 30022), "&2." + name('b'));
    EXPECT_EQ(platform::menu_item_text(main_window(), 30023), "&3.");
}

TEST_F(RecentFilesTest, StartFileThatFailedIsNotPromoted)
{
    program_settings().recent_sim = list("ab");
    run_files().sim_file = name_field(name('j'));
    // With Promote::nothing, j exists but is not in the list, so neither the list nor item 1
    // changes.
    sort_sim(main_window(), Promote::nothing);
    EXPECT_EQ(program_settings().recent_sim, list("ab"));
    EXPECT_EQ(platform::menu_item_text(main_window(), 30021), "&1." + name('a'));
}

TEST_F(RecentFilesTest, SortVtlWorksOnTheSpectrumLists)
{
    program_settings().recent_vtl = list("axb");
    program_settings().speclist_file = name_field(name('b'));
    // sort_vtl works on recent_vtl with speclist_file as the current file: "axb" with current b
    // drops x and puts b first.
    sort_vtl(main_window());
    EXPECT_EQ(program_settings().recent_vtl, list("ba"));
    EXPECT_EQ(platform::menu_item_text(main_window(), 30021), "&1." + name('b'));
}

TEST_F(RecentFilesTest, RecentItemOfAnExistingFileGivesItsName)
{
    program_settings().recent_sim = list("abc");
    // Menu positions count from 1: 2 names b, 4 is an empty slot, and 0 and 9 lie outside the
    // eight entries. None of these posts a message or changes the list.
    EXPECT_EQ(recent_file_to_load(main_window(), 2), name('b'));
    EXPECT_EQ(recent_file_to_load(main_window(), 4), std::nullopt) << "an empty entry";
    EXPECT_EQ(recent_file_to_load(main_window(), 0), std::nullopt);
    EXPECT_EQ(recent_file_to_load(main_window(), 9), std::nullopt);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(program_settings().recent_sim, list("abc"));
}

TEST_F(RecentFilesTest, RecentItemOfAFileThatIsGoneLeavesTheList)
{
    program_settings().recent_sim = list("abcde");
    std::filesystem::remove(name('c'));
    // Position 3 points at c, which is now deleted. Nothing is returned, a message names the file,
    // the entry leaves the list, and the menu is rewritten so d takes item 3 and item 5 is left
    // blank.
    EXPECT_EQ(recent_file_to_load(main_window(), 3), std::nullopt);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"The parameter file " + name('c') + " has been removed"});
    EXPECT_EQ(program_settings().recent_sim, list("abde"));
    EXPECT_EQ(platform::menu_item_text(main_window(), 30023), "&3." + name('d'));
    EXPECT_EQ(platform::menu_item_text(main_window(), 30025), "&5.");
}

TEST_F(RecentFilesTest, UntitledFileThatIsGoneLeavesTheListSilently)
{
    program_settings().recent_sim = list("ab");
    // Untitled.sim was never created here, so this entry's file is gone; unlike the deleted file
    // in the previous test, it leaves the list with no message.
    program_settings().recent_sim[1] = name_field(folder_.file("Untitled.sim"));
    EXPECT_EQ(recent_file_to_load(main_window(), 2), std::nullopt);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(program_settings().recent_sim, list("a"));
}

} // namespace
} // namespace vantrel::shell
