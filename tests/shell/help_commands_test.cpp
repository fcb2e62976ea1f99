/*
 * Drives the help menu's commands through help() on the fixture's main window and checks what they
 * open, which messages they show and how they mark the start-up choice items. A RecordedLauncher
 * records every address or file the commands try to open, and it can be told to fail so that the
 * fallback messages appear. The documentation tests depend on order: locate_documentation sets
 * program_settings().doc_path and show_documentation_item renames the menu item, and only then
 * does help open whatever path was found. The start-choice tests check the setting and the two
 * checkable items together.
 */
#include "shell/help_commands.h"

#include "platform/menu_items.h"
#include "shell_records_fixture.h"
#include "support_qt/recorded_launcher.h"
#include "support/case_names.h"

namespace vantrel::shell {
namespace {

class HelpCommandsTest : public ShellRecordsTest {
protected:
    // Reads a menu item's check mark as an optional bool, so comparisons with plain bools also
    // fail when no mark can be read.
    std::optional<bool> checked(int id) { return platform::menu_item_checked(main_window(), id); }

    testing::RecordedLauncher launcher_;
};

TEST_F(HelpCommandsTest, DocumentationIsTheLocalFileWhenItExists)
{
    // Before the PDF exists the lookup fails and doc_path keeps the web address, so the first help
    // call opens that address.
    EXPECT_FALSE(locate_documentation(program_settings().program_dir));
    EXPECT_EQ(program_settings().doc_path, name_field("https://korvane.example.org/documentation/"));
    show_documentation_item(main_window(), false);
    EXPECT_EQ(platform::menu_item_text(main_window(), CMD_DOCUMENTATION), "Documentation");
    help(main_window(), CMD_DOCUMENTATION);

    // Once the PDF is made beside the program the lookup succeeds and doc_path becomes its full
    // path, so the second call opens the local file.
    const std::string local = make_file("Korvane.pdf");
    EXPECT_TRUE(locate_documentation(program_settings().program_dir));
    EXPECT_EQ(program_settings().doc_path, name_field(local));
    show_documentation_item(main_window(), true);
    EXPECT_EQ(platform::menu_item_text(main_window(), CMD_DOCUMENTATION), "Korvane Documentation");
    help(main_window(), CMD_DOCUMENTATION);

    help(main_window(), CMD_WEBSITE);
    // The launcher keeps the opens in call order: the web documentation, then the local file, then
    // the website.
    EXPECT_EQ(launcher_.opened,
              (std::vector<std::string>{"https://korvane.example.org/documentation/", local,
                                        "https://korvane.example.org/"}));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// Without a program to open them, the web items and the documentation say where to look.
TEST_F(HelpCommandsTest, WhatCannotBeOpenedIsNamedToTheUser)
{
    // With every open failing, each command tells the user what to open by hand; the documentation
    // item names the web address before the PDF exists and the file afterwards.
    launcher_.fail_with("no web browser");
    help(main_window(), CMD_WEBSITE);
    help(main_window(), CMD_DOCUMENTATION);
    const std::string local = make_file("Korvane.pdf");
    ASSERT_TRUE(locate_documentation(program_settings().program_dir));
    help(main_window(), CMD_DOCUMENTATION);
    EXPECT_EQ(messages_.texts(),
              (std::vector<std::string>{
                  "No web browser could be started. Please open this address yourself:\rhttps://korvane.example.org/",
                  "No web browser could be started. Please open this address yourself:\r"
                  "https://korvane.example.org/documentation/",
                  "No program could be started to show the documentation. Please open this file yourself:\r" + local}));
    EXPECT_EQ(messages_.shown().at(0).request.title, "Vantrel Information");
}

// The start-empty setting before the call, the menu item chosen, and the setting expected after
// it; the value after depends only on the item.
struct ChoiceCase {
    bool start_empty_before;
    int control;
    bool start_empty_after;
};

// Names a case by the setting before and the item chosen, for example empty then previous.
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << (c.start_empty_before ? "empty" : "previous") << " then "
        << (c.control == CMD_STARTUP_EMPTY ? "empty" : "previous");
}

class StartChoice : public HelpCommandsTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Each item sets its own choice, whatever the marks showed before; the marks follow.
TEST_P(StartChoice, EachItemSetsItsOwnChoice)
{
    const ChoiceCase& c = GetParam();
    // Set directly, so the four cases show that the item sets its value whatever it was, rather
    // than toggling it.
    program_settings().lstart_empty = c.start_empty_before;
    help(main_window(), c.control);
    EXPECT_EQ(program_settings().lstart_empty, c.start_empty_after);
    EXPECT_EQ(checked(CMD_STARTUP_EMPTY), c.start_empty_after);
    EXPECT_EQ(checked(CMD_STARTUP_PREVIOUS), !c.start_empty_after);
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{c.start_empty_after
                                           ? "The next startup of Korvane will begin with an empty dataset"
                                           : "The next startup of Korvane will begin with the dataset previously opened"});
    EXPECT_EQ(messages_.shown().at(0).request.title, "Vantrel Information");
}

INSTANTIATE_TEST_SUITE_P(Items, StartChoice,
                         ::testing::Values(ChoiceCase{false, CMD_STARTUP_EMPTY, true},
                                           ChoiceCase{true, CMD_STARTUP_EMPTY, true},
                                           ChoiceCase{false, CMD_STARTUP_PREVIOUS, false},
                                           ChoiceCase{true, CMD_STARTUP_PREVIOUS, false}),
                         vantrel::testing::PrintedCases{});

TEST_F(HelpCommandsTest, ClickingAMarkedItemKeepsItsMark)
{
    // The menu's own toggling of a checkable item must not win over the setting.
    help(main_window(), CMD_STARTUP_EMPTY);
    // trigger toggles the checkable item off, so the second help call must put the mark back from
    // the setting.
    platform::menu_item(main_window(), CMD_STARTUP_EMPTY)->trigger();   // unchecks it, as a click does
    help(main_window(), CMD_STARTUP_EMPTY);
    EXPECT_EQ(checked(CMD_STARTUP_EMPTY), true);
    EXPECT_EQ(checked(CMD_STARTUP_PREVIOUS), false);
}

TEST_F(HelpCommandsTest, MenuResourceMarksStandUntilAChoice)
{
    // Before any choice the marks are the ones the menu was built with: the empty item checked and
    // the previous item unchecked.
    EXPECT_EQ(checked(CMD_STARTUP_EMPTY), true);
    EXPECT_EQ(checked(CMD_STARTUP_PREVIOUS), false);
    // With false, show_start_choice moves the mark to the previous-dataset item.
    show_start_choice(main_window(), false);
    EXPECT_EQ(checked(CMD_STARTUP_EMPTY), false);
    EXPECT_EQ(checked(CMD_STARTUP_PREVIOUS), true);
}

TEST_F(HelpCommandsTest, HiddenHelpButton)
{
    help(main_window(), CMD_HELP);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"General help - comes later"});
}

TEST_F(HelpCommandsTest, HowToUseShowsTheReadmeBesideTheProgram)
{
    const std::string readme = make_file("Readme.txt", "How to use\r\n");
    std::vector<std::string> shown;
    // The callback gets the unit the readme was opened on; it checks the file's name and that the
    // first record reads back without its CR LF.
    help(main_window(), CMD_HOW_TO_USE, [&](int unit) {
        shown.push_back(unit_file_name(unit));
        std::string line;
        EXPECT_EQ(read_record(unit, line), 0);
        EXPECT_EQ(line, "How to use");
    });
    EXPECT_EQ(shown, std::vector<std::string>{readme});
    EXPECT_FALSE(unit_is_open(unit::write_files));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(HelpCommandsTest, HowToUseWithoutReadme)
{
    bool shown = false;
    // Without Readme.txt the callback must never run, and the user is pointed to the file instead.
    help(main_window(), CMD_HOW_TO_USE, [&](int) { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"See the Readme.txt file"});
    // The write_files unit must also be left closed when no readme was found.
    EXPECT_FALSE(unit_is_open(unit::write_files));
}

} // namespace
} // namespace vantrel::shell
