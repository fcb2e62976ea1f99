/*
 * Tests for reading and writing the settings file: the writer's bytes are compared with a
 * hand-made file, and the reader is fed crafted bytes through the fixture's read_lines, which
 * writes them as Vantrel.ini and then reads that file. After each read the tests check the shared
 * records the reader fills (program settings, run files, current dataset, page setup), the
 * returned SettingsRead and the messages collected in messages_. Tests that read more than once
 * call reset_records between reads, so no value is carried over from the read before. The last
 * tests cover failing saves, links, pipes and devices.
 */
#include "shell/settings_file.h"

#include "shell_records_fixture.h"
#include "support/case_names.h"
#include "support/other_users.h"

#include <filesystem>
#include <functional>

#include <sys/stat.h>

namespace vantrel::shell {
namespace {

using testing::read_bytes;

// Fixture over the shell records: every test works in its own folder_, and the settings file is
// always Vantrel.ini inside it.
class SettingsFileTest : public ShellRecordsTest {
protected:
    std::string ini() const { return folder_.file("Vantrel.ini"); }

    // Each call replaces the whole file with the given bytes, so a later call in the same test
    // reads none of the earlier lines, while the records it fills still hold what earlier reads
    // left unless reset_records runs in between.
    SettingsRead read_lines(std::string_view bytes)
    {
        make_file("Vantrel.ini", bytes);
        return read_settings_file(ini());
    }
};

// Any change here changes the writer's output and so breaks the byte-for-byte test against the
// hand-made file; several other tests start from this snapshot and only change the fields they
// need.
SettingsSnapshot example_snapshot()
{
    SettingsSnapshot s;
    s.recent_sim[0] = name_field("/data/run1.sim");
    s.recent_sim[1] = name_field("/data/run 2.sim");
    s.sim_file = "/data/run1.sim";
    s.nextnr = 17;
    s.start_empty = false;
    s.page.graph_fontsize = padded("12", 6);
    s.page.margin_right = 1.5f;
    s.page.margin_top = 2.25f;
    s.page.margin_bottom = 1000.0f;   // too wide for its field
    s.window = {40, 860, 30, 650, 0, 1};
    return s;
}

// The expected file was written by hand from the record layouts of the settings file; change it
// only by hand, never from the writer's own output.
TEST_F(SettingsFileTest, WriterGivesTheExpectedFileByteForByte)
{
    // The write must succeed before its bytes are compared, or the comparison would only report a
    // missing or stale file.
    ASSERT_TRUE(write_settings_file(ini(), example_snapshot()));
    EXPECT_EQ(read_bytes(ini()), read_bytes(std::string(VANTREL_TEST_DATA) + "/settings/Vantrel.ini"));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    // The writer must leave no temporary file beside the settings file once the write has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(ini() + ".tmp"));
}

TEST_F(SettingsFileTest, WriterReplacesAnOldFileWhole)
{
    // The old file of 5000 bytes is longer than the new one, so a writer that wrote over it in
    // place without cutting it short would leave old bytes at its end, and the comparison would
    // fail.
    make_file("Vantrel.ini", std::string(5000, 'x'));
    ASSERT_TRUE(write_settings_file(ini(), example_snapshot()));
    EXPECT_EQ(read_bytes(ini()), read_bytes(std::string(VANTREL_TEST_DATA) + "/settings/Vantrel.ini"));
}

TEST_F(SettingsFileTest, SavedFileReadsBackEveryValueWithoutAMessage)
{
    // Both values of start_empty are written and read, so a reader that ignored the line, or
    // always took one value, fails in one of the two passes.
    for (bool start_empty : {true, false}) {
        SCOPED_TRACE(start_empty);
        reset_records();
        // The folder is set again after every reset, so the write and the read that follows see
        // the same folder.
        program_settings().ini_dir = name_field(folder_.path().string() + "/");
        // The files must exist: the reader blanks recent entries whose files are gone, and the
        // round trip would then lose them.
        const std::string first = make_file("first.sim");
        const std::string second = make_file("second one.sim");
        const std::string third = make_file("third.sim");

        SettingsSnapshot written;
        written.recent_sim[0] = name_field(second);
        written.recent_sim[1] = name_field(first);
        written.recent_sim[2] = name_field(third);
        written.sim_file = second;
        // A five-digit number, to show that the number is written and read at its full width.
        written.nextnr = 99999;
        written.start_empty = start_empty;
        written.page.report_fontname = padded("Liberation Mono", 32);
        written.page.report_fontsize = padded("9.5", 6);
        written.page.graph_fontname = padded("Liberation Sans", 32);
        written.page.graph_fontsize = padded("14", 6);
        written.page.margin_left = 0.5f;
        written.page.margin_right = 1.25f;
        written.page.margin_top = 3.0f;
        written.page.margin_bottom = 999.99f;
        // Negative positions such as -8 must read back with their sign.
        written.window = {-8, 1928, -8, 1048, 2, 3};
        ASSERT_TRUE(write_settings_file(ini(), written));

        reset_records();
        program_settings().ini_dir = name_field(folder_.path().string() + "/");
        const SettingsRead read = read_settings_file(ini());

        EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
        EXPECT_TRUE(read.opened);
        EXPECT_TRUE(read.start_empty_read);
        // No Linear line is written from a snapshot, so the read must not report one.
        EXPECT_FALSE(read.linear_read);
        ASSERT_TRUE(read.window.has_value());
        EXPECT_EQ(*read.window, written.window);
        const ProgramSettings& settings = program_settings();
        EXPECT_EQ(settings.recent_sim, written.recent_sim);
        EXPECT_EQ(settings.lstart_empty, start_empty);
        // The last parameter file exists, so it becomes both the run file and the start file.
        EXPECT_EQ(run_files().sim_file, name_field(second));
        EXPECT_EQ(settings.start_file, name_field(second));
        EXPECT_EQ(current_dataset().nextnr, 99999);
        const PageSetup& page = page_setup();
        EXPECT_EQ(page.report_fontname, written.page.report_fontname);
        EXPECT_EQ(page.report_fontsize, written.page.report_fontsize);
        EXPECT_EQ(page.graph_fontname, written.page.graph_fontname);
        EXPECT_EQ(page.graph_fontsize, written.page.graph_fontsize);
        EXPECT_EQ(page.margin_left, 0.5f);
        EXPECT_EQ(page.margin_right, 1.25f);
        EXPECT_EQ(page.margin_top, 3.0f);
        EXPECT_EQ(page.margin_bottom, 999.99f);
    }
}

// settings_snapshot(true, ...) stands for a parameter file with unsaved changes: the name of that
// file is left out, while the other fields and the given window placement are copied.
TEST_F(SettingsFileTest, SnapshotLeavesOutAParameterFileWithUnsavedChanges)
{
    run_files().sim_file = name_field("/data/run1.sim");
    current_dataset().nextnr = 5;
    program_settings().recent_sim[3] = name_field("/data/old.sim");
    // With false the run file's name is kept as it is.
    EXPECT_EQ(settings_snapshot(false, {}).sim_file, "/data/run1.sim");
    const SettingsSnapshot changed = settings_snapshot(true, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(changed.sim_file, "");
    EXPECT_EQ(changed.nextnr, 5);
    EXPECT_EQ(changed.recent_sim[3], name_field("/data/old.sim"));
    EXPECT_EQ(changed.window, (WindowPlacement{1, 2, 3, 4, 5, 6}));

    ASSERT_TRUE(write_settings_file(ini(), changed));
    // The blank name is still written as a Simulation line with an empty value, directly before
    // the spectrum number.
    EXPECT_NE(read_bytes(ini()).find("\r\nSimulation=\r\nNext spectrum number=5\r\n"), std::string::npos);
}

TEST_F(SettingsFileTest, MissingFileChangesNothingAndSaysNothing)
{
    // No file is written first, so the read finds nothing at the settings path.
    const SettingsRead read = read_settings_file(ini());
    EXPECT_FALSE(read.opened);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    // The page setup keeps its defaults, compared here with a PageSetup that was constructed and
    // never filled.
    EXPECT_EQ(page_setup().report_fontname, PageSetup{}.report_fontname);
    // A failed open must leave no read unit open behind it.
    EXPECT_FALSE(unit_is_open(unit::read_settings));
}

// One line of a settings file and the exact messages it must give, in their order; an empty list
// means the line passes silently.
struct MessageCase {
    std::string_view line;
    std::vector<std::string> messages;
};

// Lets gtest name a failing case by its line, which may hold blanks or nothing at all.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.line); }

class SettingsLineMessages : public SettingsFileTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(SettingsLineMessages, LinesItCannotUseAreReportedAndSkipped)
{
    // The valid line after the tested one proves that a wrong line is skipped and does not end the
    // read.
    const SettingsRead read = read_lines(std::string(GetParam().line) + "\r\nNext spectrum number=7\r\n");
    EXPECT_EQ(messages_.texts(), GetParam().messages);
    EXPECT_EQ(current_dataset().nextnr, 7) << "reading goes on with the next line";
    // None of these lines is a valid Window line, so no placement may come back.
    EXPECT_FALSE(read.window.has_value());
}

// Keys are matched exactly: a key in other case or with a blank before "=" is a wrong parameter,
// and a line without "=" is a wrong line. The " Font=Arial   " case shows that the message keeps
// the leading blank but drops the trailing ones. Blank lines, section headers and Project entries
// pass silently. List indexes are accepted from 1 to 8 only. Values that do not read are dropped
// silently. A Window value needs six numbers of at most ten characters each, so an empty field,
// letters or eleven digits make the whole line void.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLineMessages,
    ::testing::Values(MessageCase{"font=Arial", {"Wrong ini-parameter: font=Arial"}},
                      MessageCase{"Font =Arial", {"Wrong ini-parameter: Font =Arial"}},
                      MessageCase{" Font=Arial   ", {"Wrong ini-parameter:  Font=Arial"}},
                      MessageCase{"Colour=blue", {"Wrong ini-parameter: Colour=blue"}},
                      MessageCase{"Just words", {"Wrong ini-line: Just words"}},
                      MessageCase{"    ", {}},
                      MessageCase{"", {}},
                      MessageCase{"[Any section=1]", {}},
                      MessageCase{"Project[3]=whatever", {}},
                      // Indexes outside the lists of eight.
                      MessageCase{"Simulation[0]=/data/a.sim", {"Wrong ini-parameter: Simulation[0]=/data/a.sim"}},
                      MessageCase{"Simulation[9]=/data/a.sim", {"Wrong ini-parameter: Simulation[9]=/data/a.sim"}},
                      MessageCase{"Simulation[x]=/data/a.sim", {"Wrong ini-parameter: Simulation[x]=/data/a.sim"}},
                      MessageCase{"Simulation[ ]=/data/a.sim", {"Wrong ini-parameter: Simulation[ ]=/data/a.sim"}},
                      MessageCase{"Simulation[10]=/data/a.sim", {"Wrong ini-parameter: Simulation[10]=/data/a.sim"}},
                      MessageCase{"SpectrumList[9]=/data/a.vtl", {"Wrong ini-parameter: SpectrumList[9]=/data/a.vtl"}},
                      // Values that do not read are ignored without a message.
                      MessageCase{"Start_empty=maybe", {}},
                      MessageCase{"Linear=?", {}},
                      MessageCase{"Window=40,860", {}},
                      MessageCase{"Window=40,860,30,650,0", {}},
                      MessageCase{"Window=40,,30,650,0,1,", {}},
                      MessageCase{"Window=a,b,c,d,e,f,", {}},
                      MessageCase{"Window=", {}},
                      // A sixth field that is no number, after a value of ten characters.
                      MessageCase{"Window=8,2,-877777777,5,0,=", {}},
                      MessageCase{"Window=12345678901,2,3,4,5,6,", {}}),
    vantrel::testing::PrintedCases{});

// A file that is not a settings file gets one message, with the count of the lines skipped and
// the first of them; the settings it does hold still count.
TEST_F(SettingsFileTest, JunkFileGivesOneMessageWithTheCountAndTheFirstLine)
{
    // The junk file's settings lines are read even though its other lines are wrong, so the file
    // counts as opened and the spectrum number comes from it.
    const SettingsRead read = read_lines(read_bytes(std::string(VANTREL_TEST_DATA) + "/settings/junk.ini"));
    EXPECT_TRUE(read.opened);
    // Several wrong lines are folded into one message: the count, the file name and the first
    // message, joined by a CR.
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"6 wrong lines in " + ini() +
                                                          " skipped, the first:\rWrong ini-line: \x89PNG\x1a"});
    EXPECT_EQ(current_dataset().nextnr, 42);
}

// 50000 lines alternate between a wrong line (6 bytes) and an unknown parameter (11 bytes): 25000
// × 6 + 25000 × 11 = 425000 bytes, well under the read limit, so the only message is the count and
// the first line, which is the "junk" line.
TEST_F(SettingsFileTest, HundredKilobytesOfJunkGiveOneMessage)
{
    std::string junk;
    for (int line = 1; line <= 50000; ++line)
        junk += line % 2 ? "junk\r\n" : "more=junk\r\n";
    read_lines(junk);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"50000 wrong lines in " + ini() +
                                                          " skipped, the first:\rWrong ini-line: junk"});
}

// A font size value and what it must read as.
struct FontSizeCase {
    std::string_view value;
    std::string_view read_as;   // empty: the default size, with a message
};

// Prints the value in quotes, so that leading blanks show in a failing case.
void PrintTo(const FontSizeCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class SettingsFontSizes : public SettingsFileTest, public ::testing::WithParamInterface<FontSizeCase> {};

// Sizes that would hide the labels, cover the plot or blank the graph are the default size.
TEST_P(SettingsFontSizes, SizesThePagesCannotShowAreTheDefault)
{
    // The report size and the graph size go through the same checks, so every case runs for both
    // keys.
    for (const std::string_view key : {"Fontsize=", "GraphicsFontsize="}) {
        SCOPED_TRACE(key);
        reset_records();
        // A message from the first key must not be counted for the second.
        messages_.clear();
        const std::string line = std::string(key) + std::string(GetParam().value);
        read_lines(line + "\r\n");
        const std::string& field =
            key == "Fontsize=" ? page_setup().report_fontsize : page_setup().graph_fontsize;
        // A rejected size gives "10" and a message naming the whole line, key included.
        if (GetParam().read_as.empty()) {
            EXPECT_EQ(field, padded("10", 6));
            EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Illegal fontsize: " + line});
        } else {
            EXPECT_EQ(field, padded(GetParam().read_as, 6));
            EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
        }
    }
}

// Sizes are taken from 4 to 72: 3 and 73 are just outside that range, and 0, negatives, words and
// huge numbers are all rejected. Accepted values keep their text as written, such as "9.5" or "
// 14" with its leading blanks.
INSTANTIATE_TEST_SUITE_P(Sizes, SettingsFontSizes,
                         ::testing::Values(FontSizeCase{"0", ""}, FontSizeCase{"200", ""}, FontSizeCase{"999999", ""},
                                           FontSizeCase{"3", ""}, FontSizeCase{"73", ""}, FontSizeCase{"-10", ""},
                                           FontSizeCase{"big", ""}, FontSizeCase{"4", "4"}, FontSizeCase{"72", "72"},
                                           FontSizeCase{"9.5", "9.5"}, FontSizeCase{"  14", "  14"}),
                         [](const auto& info) { return testing::test_name_from("size " + std::string(info.param.value)); });

TEST_F(SettingsFileTest, HostileFileGivesOneMessageAndDefaultSizes)
{
    // The hostile file has two wrong lines, and the first of them is a font size of 0.
    const SettingsRead read = read_lines(read_bytes(std::string(VANTREL_TEST_DATA) + "/settings/hostile.ini"));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"2 wrong lines in " + ini() +
                                                          " skipped, the first:\rIllegal fontsize: Fontsize=0"});
    EXPECT_EQ(page_setup().report_fontsize, padded("10", 6));
    EXPECT_EQ(page_setup().graph_fontsize, padded("10", 6));
    ASSERT_TRUE(read.window.has_value());
    // A placement of huge sizes is returned as read; only later, when it is applied, is it brought
    // onto a screen.
    EXPECT_EQ(*read.window, (WindowPlacement{0, 2147483647, 0, 2147483647, 0, 1})) << "put into a screen when applied";
}

TEST_F(SettingsFileTest, IndexOutsideTheListChangesNoEntry)
{
    const std::string file = make_file("a.sim");
    // Bare LF line ends; index 9 is one past the list of eight and 0 is below it, so neither may
    // write into the list, not even into its first or last entry.
    read_lines("Simulation[9]=" + file + "\nSimulation[0]=" + file + "\n");
    EXPECT_EQ(program_settings().recent_sim, ProgramSettings::blank_list());
}

TEST_F(SettingsFileTest, MalformedWindowLineLeavesAnEarlierPlacement)
{
    // The first valid line sets the placement, and the later lines, one too short and one with a
    // letter, are void and leave it as it was.
    const SettingsRead read = read_lines("Window=10,700,20,420,0,1,\r\nWindow=5,6\r\nWindow=1,x,3,4,5,6,\r\n");
    ASSERT_TRUE(read.window.has_value());
    EXPECT_EQ(*read.window, (WindowPlacement{10, 700, 20, 420, 0, 1}));
}

TEST_F(SettingsFileTest, WindowLineWithoutTheLastCommaReads)
{
    // The comma after the sixth value is optional.
    const SettingsRead read = read_lines("Window=10,700,20,420,0,3\r\n");
    ASSERT_TRUE(read.window.has_value());
    EXPECT_EQ(*read.window, (WindowPlacement{10, 700, 20, 420, 0, 3}));
}

TEST_F(SettingsFileTest, WindowValuesOfTenCharactersReadBack)
{
    SettingsSnapshot written = example_snapshot();
    // Each value here is exactly ten characters long, -877777777 and 2147483647 among them, the
    // widest the reader takes.
    written.window = {-877777777, 2147483647, -999999999, 1000000000, 0, 3};
    ASSERT_TRUE(write_settings_file(ini(), written));
    const SettingsRead read = read_settings_file(ini());
    ASSERT_TRUE(read.window.has_value());
    EXPECT_EQ(*read.window, written.window);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(SettingsFileTest, WindowValuesBeyondTenCharactersAreWrittenAsTheReaderTakesThem)
{
    SettingsSnapshot written = example_snapshot();
    // -1000000000 and the lowest int are eleven characters each, one more than the reader takes;
    // the lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    written.window = {-1000000000, -2147483647 - 1, 30, 650, 0, 1};
    ASSERT_TRUE(write_settings_file(ini(), written));
    // Both values go out as -999999999, the lowest that fits in ten characters, so the file always
    // holds what the reader can read back.
    EXPECT_NE(read_bytes(ini()).find("\r\nWindow=-999999999,-999999999,30,650,0,1,\r\n"), std::string::npos);
    const SettingsRead read = read_settings_file(ini());
    ASSERT_TRUE(read.window.has_value());
    EXPECT_EQ(*read.window, (WindowPlacement{-999999999, -999999999, 30, 650, 0, 1}));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// A pipe would hold the start-up until a writer comes, /dev/zero feed the reader without end:
// neither is a settings file, and after one message naming it the program starts as without one.
TEST_F(SettingsFileTest, APipeOrDeviceAsTheSettingsFileIsAbsentAfterOneMessage)
{
    // mkfifo puts a named pipe at the settings path; the second path is a link to /dev/zero, so
    // both a pipe and a device are tried.
    ASSERT_EQ(::mkfifo(ini().c_str(), 0644), 0);
    const std::string zero = folder_.file("zero.ini");
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& path : {ini(), zero}) {
        SCOPED_TRACE(path);
        // Each path must give exactly its own one message.
        messages_.clear();
        const SettingsRead read = read_settings_file(path);
        EXPECT_FALSE(read.opened);
        EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Unable to read the setup from " + path +
                                                              "\rthis is a pipe or device, not a file"});
        EXPECT_EQ(page_setup().report_fontname, PageSetup{}.report_fontname);
        // Refusing the path must not leave the read unit open.
        EXPECT_FALSE(unit_is_open(unit::read_settings));
    }
}

// What a read of the settings leaves, for comparing two reads.
struct ReadSettings {
    // What read_settings_file returned.
    SettingsRead read;
    PageSetup page;
    RecentList recent_sim;
    // Starts at zero so that a lambda that leaves it unset shows up in the comparison.
    std::int32_t nextnr = 0;
    bool start_empty = false;
};

// A file whose CR LF line ends went through one more conversion reads as it did before: the CRs
// before each LF are its line end, and no value keeps one.
TEST_F(SettingsFileTest, CrCrLfLineEndsReadAsCrLfDo)
{
    // The file must exist, or the reader would blank the recent entry that points to it.
    make_file("run1.sim");
    SettingsSnapshot snapshot = example_snapshot();
    snapshot.recent_sim[0] = name_field(folder_.file("run1.sim"));
    ASSERT_TRUE(write_settings_file(ini(), snapshot));
    const std::string bytes = read_bytes(ini());
    // Each read starts from reset records and copies out everything it compares, because the
    // second read overwrites the shared records.
    const auto read_as = [&](const std::string& file_bytes) {
        reset_records();
        program_settings().ini_dir = name_field(folder_.path().string() + "/");
        ReadSettings r;
        r.read = read_lines(file_bytes);
        r.page = page_setup();
        r.recent_sim = program_settings().recent_sim;
        r.nextnr = current_dataset().nextnr;
        r.start_empty = program_settings().lstart_empty;
        return r;
    };
    const ReadSettings plain = read_as(bytes);
    std::string doubled;
    // Each LF becomes CR LF, so every CR LF of the written file becomes CR CR LF.
    for (const char c : bytes)
        doubled += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const ReadSettings again = read_as(doubled);

    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(again.read.window, plain.read.window);
    EXPECT_EQ(again.recent_sim, plain.recent_sim);
    EXPECT_EQ(again.recent_sim[0], name_field(folder_.file("run1.sim")));
    EXPECT_EQ(again.page.report_fontname, plain.page.report_fontname);
    EXPECT_EQ(again.page.report_fontsize, plain.page.report_fontsize);
    EXPECT_EQ(again.page.graph_fontname, plain.page.graph_fontname);
    EXPECT_EQ(again.page.graph_fontsize, plain.page.graph_fontsize);
    EXPECT_EQ(again.page.margin_top, plain.page.margin_top);
    // 17 is the spectrum number of example_snapshot, so this check holds even if both reads went
    // wrong in the same way.
    EXPECT_EQ(again.nextnr, 17);
    EXPECT_EQ(again.start_empty, plain.start_empty);
}

// A CR among the blanks that end a line, or before a NUL that ends it, is part of its line end:
// kept in a value, it would end the value written back and be taken for its line end there. So
// is a CR that ends a value where it is cut to its field: a font name after 32 characters.
TEST_F(SettingsFileTest, ACrAtTheEndOfAValueBelongsToTheLineEnd)
{
    using namespace std::string_literals;
    // 31 characters: with the CR after it the field of 32 is full, and the "I" after the CR lies
    // past the cut.
    const std::string thirty_one = "Liberation Sans Narrow Bold It,";
    const struct {
        std::string line;
        std::string font;
    } cases[] = {
        {"Font=Arial\r \r\n"s, "Arial"},
        {"Font=Arial\r\0tail\r\n"s, "Arial"},
        {"Font=Arial \r\r \n"s, "Arial"},
        // 38 bytes like those the fuzz target found: no line end, a CR as the 32nd character.
        {"Font=" + thirty_one + "\rI", thirty_one},
    };
    // Each case is read, written back from a snapshot and read once more; the font must come out
    // the same both times, so that a CR kept in the value could not end the written line early.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.line));
        reset_records();
        read_lines(c.line);
        EXPECT_EQ(page_setup().report_fontname, padded(c.font, 32));
        // false keeps the run file's name, as in a save without unsaved changes.
        ASSERT_TRUE(write_settings_file(ini(), settings_snapshot(false, {})));
        reset_records();
        read_settings_file(ini());
        EXPECT_EQ(page_setup().report_fontname, padded(c.font, 32));
    }
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// A DOS editor ends a file with a Ctrl-Z, form feeds or NULs: the settings file ends there, as
// a parameter or spectrum file does. Such a byte before other text is a wrong line still.
TEST_F(SettingsFileTest, PaddingThatEndsTheFileIsItsEnd)
{
    using namespace std::string_literals;
    // Ctrl-Z, form feeds, NULs, and these mixed with line ends: each padding at the end of the
    // file is its end and gives no message.
    for (const std::string& end : {"\x1A"s, "\x1A\r\n"s, "\f\r\n\f"s, "\0\0\0\0"s, "\r\n\x1A\x1A\r\n\0"s}) {
        SCOPED_TRACE(::testing::PrintToString(end));
        reset_records();
        messages_.clear();
        read_lines("Font=Arial\r\nFontsize=12\r\n" + end);
        EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
        EXPECT_EQ(page_setup().report_fontname, padded("Arial", 32));
        EXPECT_EQ(page_setup().report_fontsize, padded("12", 6));
    }
    messages_.clear();
    // Here a Ctrl-Z line has text after it, so it is a wrong line, and the Fontsize line after it
    // is still read.
    read_lines("Font=Arial\r\n\x1A\r\nFontsize=12\r\n");
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Wrong ini-line: \x1A"});
    EXPECT_EQ(page_setup().report_fontsize, padded("12", 6));
}

// The program writes a few kilobytes. Of a larger file the lines within its first megabyte are
// read and the rest is skipped, said in the one message for the file; a line that the limit cuts
// is not read, so no value of it is taken cut. The padding that ends a file is its end past the
// limit too: only the text before it counts as skipped.
TEST_F(SettingsFileTest, OfALargeFileTheFirstMegabyteIsRead)
{
    // 24 bytes; with line ends of two bytes the filled text comes to exactly the limit of 1048576
    // bytes.
    const std::string head = "Next spectrum number=7\r\n";
    // Appends whole copies of the line for as long as the next one still fits within
    // settings_read_limit, so the result is never longer than the limit and no line is cut there.
    const auto filled_to_the_limit = [&](std::string_view line) {
        std::string bytes = head;
        while (bytes.size() + line.size() <= static_cast<std::size_t>(settings_read_limit))
            bytes += line;
        return bytes;
    };
    const std::string empty_lines = filled_to_the_limit("\r\n");
    const std::string unknown_lines = filled_to_the_limit("Zzz=1\r\n");
    // 7 is the length of "Zzz=1\r\n", so this is the number of unknown lines filled in.
    const std::size_t unknown_count = (unknown_lines.size() - head.size()) / 7;
    // 2 << 20 is 2097152 line feeds, all past the limit, so the spectrum number 99 on the first
    // line of this part is never taken.
    const std::string beyond = "Next spectrum number=99\r\n" + std::string(2 << 20, '\n');
    // The line starts 5 bytes before the limit, so the limit cuts it: it must not be read, and all
    // of its 28 bytes count as skipped.
    const std::string across = std::string(empty_lines.size() - 5, '\n') + "Next spectrum number=12345\r\n";
    std::string padding_and_line_ends;
    // Groups of five bytes mixing Ctrl-Z, CR LF, form feed and NUL, repeated past 2 MiB.
    while (padding_and_line_ends.size() < (2u << 20))
        padding_and_line_ends += std::string("\x1A\r\n\f\0", 5);
    const auto last_bytes = [&](std::size_t bytes) {
        return ini() + " is longer than the 1048576 bytes read of a setup file: its last " + std::to_string(bytes) +
               " bytes skipped";
    };
    // Each case gives the bytes of the file, the one message expected (empty for none) and the
    // spectrum number that must be left.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
        std::int32_t nextnr;
    } cases[] = {
        {"empty lines", empty_lines + beyond, last_bytes(beyond.size()), 7},
        {"unknown lines", unknown_lines + beyond,
         std::to_string(unknown_count) + " wrong lines in " + ini() + " skipped, the first:\rWrong ini-parameter: Zzz=1\r" +
             last_bytes(beyond.size()),
         7},
        {"one wrong line", head + "Zzz=1\r\n" + std::string(2 << 20, ' ') + "\r\n",
         "Wrong ini-parameter: Zzz=1\r" + last_bytes((2 << 20) + 2), 7},
        {"a line across the limit", across, last_bytes(across.size() - (empty_lines.size() - 5)), 4},
        {"no line end within the limit", "Next spectrum number=8" + std::string(2 << 20, ' ') + "\r\n",
         last_bytes(22 + (2 << 20) + 2), 4},
        {"Ctrl-Z padding past the limit", empty_lines + std::string(2 << 20, '\x1A'), "", 7},
        {"padding and line ends past the limit", empty_lines + padding_and_line_ends, "", 7},
        {"a line before the padding past the limit", empty_lines + "Zzz=1\r\n" + padding_and_line_ends,
         last_bytes(7), 7},
        {"one byte past the limit", empty_lines + "x",
         ini() + " is longer than the 1048576 bytes read of a setup file: its last 1 byte skipped", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_records();
        messages_.clear();
        // Set to 4 before each read, so a case whose lines are not read shows 4, not the number of
        // a line read before.
        current_dataset().nextnr = 4;
        // A file larger than the limit still counts as opened.
        EXPECT_TRUE(read_lines(c.bytes).opened);
        // The count of unknown lines and the limit message are joined into one message by a CR,
        // not given as two.
        EXPECT_EQ(messages_.texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(current_dataset().nextnr, c.nextnr);
    }
}

TEST_F(SettingsFileTest, ByteOrderMarkAndLineFeedsAlone)
{
    // The byte order mark at the start is skipped, the line ends are bare LF, the value " T" has a
    // leading blank, and the last line has no line end.
    const SettingsRead read = read_lines("\xEF\xBB\xBF" "Font=Arial\nStart_empty= T\nTop margin=  1.00");
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(page_setup().report_fontname, padded("Arial", 32));
    EXPECT_TRUE(program_settings().lstart_empty);
    EXPECT_EQ(page_setup().margin_top, 1.0f) << "a last line without its line end is read";
    EXPECT_TRUE(read.start_empty_read);
}

TEST_F(SettingsFileTest, ByteOrderMarkCountsOnlyAtTheStart)
{
    // Past the start the same three bytes are part of the key, so the line becomes a wrong
    // parameter.
    read_lines("Font=Arial\n\xEF\xBB\xBF" "Fontsize=12\n");
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Wrong ini-parameter: \xEF\xBB\xBF" "Fontsize=12"});
}

// A line, a function that reads the field it sets after the read, and the text that field must
// hold.
struct ValueCase {
    std::string line;
    std::function<std::string()> field;
    std::string expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.line); }

// Margins are compared as the text of std::to_string, which is also how a failing case prints
// them.
std::string text_of(float value) { return std::to_string(value); }

class SettingsValues : public SettingsFileTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SettingsValues, ValuesAreCutPaddedOrDefaulted)
{
    // These values are set before the read, so that a value left untouched (such as nextnr staying
    // 4 after "1x") can be told apart from one set to its default (such as the left margin
    // becoming 2.0 after "******").
    page_setup().report_fontname = padded("Before", 32);
    page_setup().margin_left = 7.0f;
    current_dataset().nextnr = 4;
    read_lines(GetParam().line + "\r\n");
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(GetParam().field(), GetParam().expected);
}

// Values longer than their field are cut to it: 32 characters for a font name, six for a size, so
// "  12.5 points" becomes "  12.5". Empty font values give Courier New, empty sizes 10, and a
// margin that does not read gives 2.0, while a spectrum number that does not read leaves the old
// number. Logical values read like Fortran ones, either ".TRUE." or " T".
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsValues,
    ::testing::Values(
        ValueCase{"Font=" + std::string(32, 'a') + "bcd", [] { return page_setup().report_fontname; },
                  std::string(32, 'a')},
        ValueCase{"Fontsize=  12.5 points", [] { return page_setup().report_fontsize; }, "  12.5"},
        ValueCase{"GraphicsFontsize=0012.50", [] { return page_setup().graph_fontsize; }, "0012.5"},
        ValueCase{"Font=", [] { return page_setup().report_fontname; }, padded("Courier New", 32)},
        ValueCase{"Fontsize=   ", [] { return page_setup().report_fontsize; }, padded("10", 6)},
        ValueCase{"GraphicsFont=", [] { return page_setup().graph_fontname; }, padded("Courier New", 32)},
        ValueCase{"GraphicsFontsize=", [] { return page_setup().graph_fontsize; }, padded("10", 6)},
        ValueCase{"Font=Arial\0junk", [] { return page_setup().report_fontname; }, padded("Arial", 32)},
        ValueCase{"Left margin=******", [] { return text_of(page_setup().margin_left); }, text_of(2.0f)},
        ValueCase{"Left margin=wide", [] { return text_of(page_setup().margin_left); }, text_of(2.0f)},
        ValueCase{"Left margin=  3.75", [] { return text_of(page_setup().margin_left); }, text_of(3.75f)},
        ValueCase{"Next spectrum number=1x", [] { return std::to_string(current_dataset().nextnr); }, "4"},
        ValueCase{"Next spectrum number=       321", [] { return std::to_string(current_dataset().nextnr); }, "321"},
        ValueCase{"Start_empty=.TRUE.", [] { return std::string(program_settings().lstart_empty ? "T" : "F"); }, "T"},
        ValueCase{"Linear= T", [] { return std::string(program_settings().llinear ? "T" : "F"); }, "T"}),
    vantrel::testing::PrintedCases{});

TEST_F(SettingsFileTest, NulCutsTheLine)
{
    // The explicit length of 21 keeps the NUL and the bytes after it in the file; the NUL ends the
    // line, so the size reads as 12 without a message.
    read_lines(std::string("Fontsize=12\0 and more", 21) + "\n");
    EXPECT_EQ(page_setup().report_fontsize, padded("12", 6));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// Whether the named last file and the recent file exist, whether a start file came from the
// command line, and which key names the last file.
struct LastFileCase {
    std::string_view name;
    bool named_exists;
    bool recent_exists;
    bool command_line;
    std::string_view key = "Simulation=";
};

void PrintTo(const LastFileCase& c, std::ostream* os) { *os << c.name; }

class LastParameterFile : public SettingsFileTest, public ::testing::WithParamInterface<LastFileCase> {};

TEST_P(LastParameterFile, BecomesTheStartFileOrFallsBackToTheFirstRecentFile)
{
    const LastFileCase& c = GetParam();
    // make_file creates the file, while folder_.file only builds its path, so a "gone" file is a
    // path with nothing at it.
    const std::string named = c.named_exists ? make_file("named.sim") : folder_.file("named.sim");
    const std::string recent = c.recent_exists ? make_file("recent.sim") : folder_.file("recent.sim");
    // Set before the read; a start file from the command line must not be replaced by one from the
    // settings file.
    if (c.command_line)
        program_settings().start_file = name_field("/from/command/line.sim");
    // The recent file is given at index 1, which the file counts from one, so it lands in
    // recent_sim[0].
    read_lines("Simulation[1]=" + recent + "\r\n" + std::string(c.key) + named + "\r\n");

    // The named file wins if it exists, then the first recent file, and if both are gone the run
    // file stays blank.
    std::string expected_sim;
    if (c.named_exists)
        expected_sim = named;
    else if (c.recent_exists)
        expected_sim = recent;
    EXPECT_EQ(run_files().sim_file, name_field(expected_sim));
    // A recent entry whose file is gone is blanked as it is read.
    EXPECT_EQ(program_settings().recent_sim[0], name_field(c.recent_exists ? recent : ""));
    if (c.command_line)
        EXPECT_EQ(program_settings().start_file, name_field("/from/command/line.sim"));
    else
        EXPECT_EQ(program_settings().start_file, name_field(expected_sim));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// "Dorvesk_file=" is an older key that must act as "Simulation=" does.
INSTANTIATE_TEST_SUITE_P(Cases, LastParameterFile,
                         ::testing::Values(LastFileCase{"named", true, true, false},
                                           LastFileCase{"named, recent gone", true, false, false},
                                           LastFileCase{"named gone", false, true, false},
                                           LastFileCase{"both gone", false, false, false},
                                           LastFileCase{"command line wins", true, true, true},
                                           LastFileCase{"older key", true, false, false, "Dorvesk_file="},
                                           LastFileCase{"older key, gone", false, true, false, "Dorvesk_file="}),
                         vantrel::testing::NamedCases{});

TEST_F(SettingsFileTest, BlankLastFileTakesTheFirstRecentFile)
{
    const std::string recent = make_file("recent.sim");
    // A blank last file acts as a missing one, and the first recent file is taken instead.
    read_lines("Simulation[1]=" + recent + "\r\nSimulation=\r\n");
    EXPECT_EQ(run_files().sim_file, name_field(recent));
    EXPECT_EQ(program_settings().start_file, name_field(recent));
}

TEST_F(SettingsFileTest, RecentFilesThatAreGoneAreBlanked)
{
    const std::string kept = make_file("kept.sim");
    // The entry whose file is gone is blanked, and the later one keeps its place at index 2; the
    // list is not closed up.
    read_lines("Simulation[2]=" + folder_.file("gone.sim") + "\r\nSimulation[3]=" + kept + "\r\n");
    RecentList expected = ProgramSettings::blank_list();
    expected[2] = name_field(kept);
    EXPECT_EQ(program_settings().recent_sim, expected);
}

TEST_F(SettingsFileTest, SpectrumListFiles)
{
    const std::string list = make_file("spectra.vtl");
    // The blank SpectrumList line falls back to the first entry of the list, which exists, while
    // the later entry is kept even though its file is gone.
    read_lines("SpectrumList[1]=" + list + "\r\nSpectrumList[2]=/gone.vtl\r\nSpectrumList=\r\n");
    EXPECT_EQ(program_settings().speclist_file, name_field(list));
    EXPECT_EQ(program_settings().recent_vtl[1], name_field("/gone.vtl")) << "the list keeps what it read";

    // When both the named list file and the first entry are gone, the spectrum list file stays
    // blank and the first entry is blanked too.
    read_lines("SpectrumList[1]=/gone.vtl\r\nSpectrumList=/gone too.vtl\r\n");
    EXPECT_EQ(program_settings().speclist_file, name_field(""));
    EXPECT_EQ(program_settings().recent_vtl[0], name_field(""));
}

TEST_F(SettingsFileTest, FailedSaveIsReportedOnceWithNameAndReason)
{
    // The folder does not exist, so the save must fail before anything is written.
    program_settings().ini_dir = name_field(folder_.file("no such folder") + "/");
    const std::string target = folder_.file("no such folder/Vantrel.ini");
    EXPECT_FALSE(write_settings_file(target, example_snapshot()));
    // One message giving the file name, then a CR, then the system's reason.
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"Unable to save the setup in " + target + "\rNo such file or directory"});
}

TEST_F(SettingsFileTest, FailedRenameKeepsWhatStoodThereAndLeavesNoTemporaryFile)
{
    // A folder in the file's place cannot be replaced by a file.
    std::filesystem::create_directories(folder_.path() / "Vantrel.ini" / "inside");
    EXPECT_FALSE(write_settings_file(ini(), example_snapshot()));
    ASSERT_EQ(messages_.texts().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].starts_with("Unable to save the setup in " + ini() + "\r"))
        << messages_.texts()[0];
    // The reason after the CR must not be empty; its text is the system's and is not compared.
    EXPECT_GT(messages_.texts()[0].size(), ("Unable to save the setup in " + ini() + "\r").size()) << "a reason";
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "Vantrel.ini" / "inside"));
    EXPECT_FALSE(std::filesystem::exists(ini() + ".tmp"));
    // The write unit must be closed after a failure, as it is after a success.
    EXPECT_FALSE(unit_is_open(unit::write_files));
}

// Exit writes the settings through a link to them, and never through a link planted where a
// temporary file would go, old name or new.
TEST_F(SettingsFileTest, ALinkedSettingsFileStaysALinkAndPlantedLinksAreLeftAlone)
{
    make_file("notes.txt", "the user's notes");
    std::filesystem::create_directory(folder_.path() / "real");
    make_file("real/Vantrel.ini", "old settings\r\n");
    std::filesystem::create_symlink("real/Vantrel.ini", ini());
    // Links to the notes are put at both temporary names, beside the link and beside the real
    // file, so a writer that wrote through any one of them would change the notes.
    for (const char* planted : {"Vantrel.ini.tmp", "Vantrel.ini~vantrel.tmp", "real/Vantrel.ini~vantrel.tmp"})
        std::filesystem::create_symlink(folder_.file("notes.txt"), folder_.file(planted));

    ASSERT_TRUE(write_settings_file(ini(), example_snapshot()));

    // The settings path is still a link afterwards, and the new settings are found in the file it
    // points to.
    EXPECT_TRUE(std::filesystem::is_symlink(ini()));
    EXPECT_EQ(read_bytes(folder_.file("real/Vantrel.ini")),
              read_bytes(std::string(VANTREL_TEST_DATA) + "/settings/Vantrel.ini"));
    EXPECT_EQ(read_bytes(folder_.file("notes.txt")), "the user's notes");
    for (const char* planted : {"Vantrel.ini.tmp", "Vantrel.ini~vantrel.tmp", "real/Vantrel.ini~vantrel.tmp"})
        EXPECT_TRUE(std::filesystem::is_symlink(folder_.file(planted))) << planted;
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// Exit in a folder every user may write (the daemon's), where another user has put a link to
// one of the user's files in the settings file's place: the link is not followed.
TEST_F(SettingsFileTest, AnotherUsersLinkInASharedFolderIsRefusedByName)
{
    // Making a link owned by another user needs root, so without it the test is skipped, not
    // failed.
    if (!testing::can_change_users())
        GTEST_SKIP() << "only root can make links of other users";
    const std::string precious = make_file("precious.txt", "the user's own precious notes\r\n");
    const std::string shared = folder_.file("shared");
    // The shared folder belongs to the daemon user and every user may write to it, as in the case
    // this test describes.
    testing::make_shared_folder(shared, testing::daemon_user);
    const std::string target = shared + "/Vantrel.ini";
    testing::make_link_of(testing::nobody, precious, target);

    EXPECT_FALSE(write_settings_file(target, example_snapshot()));

    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Unable to save the setup in " + target +
                                                          "\rit is a link that another user made in a shared folder"});
    EXPECT_EQ(read_bytes(precious), "the user's own precious notes\r\n");
    // The shared folder still holds only the link, so no temporary file was left in it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), std::filesystem::directory_iterator()), 1);
    // The test folder holds just the notes file and the shared folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), std::filesystem::directory_iterator()), 2);
}

TEST_F(SettingsFileTest, ASettingsFileThatIsAPipeIsRefusedByName)
{
    ASSERT_EQ(::mkfifo(ini().c_str(), 0644), 0);
    // Writing to a pipe with no reader would block, so the path is refused before it is opened for
    // writing.
    EXPECT_FALSE(write_settings_file(ini(), example_snapshot()));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Unable to save the setup in " + ini() +
                                                          "\rthis is a pipe or device, not a file"});
    // The pipe is not replaced by a file.
    EXPECT_TRUE(std::filesystem::is_fifo(ini()));
}

} // namespace
} // namespace vantrel::shell
