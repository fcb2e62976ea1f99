// The output commands through the dispatcher: the show commands, Save result, Print, Page setup
// and About, on the real program offscreen.

#include "shell_fixture.h"

#include "common/fixed_text.h"
#include "common/page_setup.h"
#include "platform/pdf_printer_host.h"
#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "simulation/loaded_spectra.h"
#include "views/graph/graph_view.h"
#include "shell/output_commands.h"
#include "shell/timers.h"
#include "shell/tab_state.h"
#include "shell/tabs.h"
#include "simulation/run_files.h"
#include "views/text_page.h"
#include "views/text_viewer.h"
#include "support/case_names.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <functional>
#include <tuple>

#include <sys/stat.h>

namespace vantrel::shell::testing {
namespace {

using platform::DialogRecord;
using ::vantrel::testing::read_bytes;
using ::vantrel::testing::write_bytes;

// Pads to 260 characters by default; longer text is kept whole because the size never goes below
// its own length. For example, abc with length 5 becomes abc followed by two blanks.
std::string blank_padded(std::string_view text, std::size_t length = 260)
{
    std::string field(text);
    field.resize(std::max(length, field.size()), ' ');
    return field;
}

// Resets the graph view before the base tear-down, so graph state set by one test does not reach
// the next.
class OutputCommandsTest : public ShellTest {
protected:
    void TearDown() override
    {
        graph::reset_graph_view();
        ShellTest::TearDown();
    }

    views::TextViewer& viewer() { return views::text_viewer(); }
    // The viewer's file field is trimmed of its padding so it can be compared with plain paths.
    std::string shown_file() { return std::string(trimmed(viewer().viewer_file)); }
    // These readers fetch dialog values by control id; each falls back to a value no test expects,
    // so a missing value fails the comparison.
    std::string page_text() { return platform::dialog_records().text_page.get_text(1072).value_or("?"); }
    std::string tab_label() { return main().get_text(1074, platform::Selector::item(2)).value_or("?"); }
    int selector_max() { return main().get_integer(1132, platform::Select::range_max).value_or(-99); }
    std::string selector_count() { return main().get_text(1131).value_or("?"); }

    // A file of the folder, written as given.
    std::string make(std::string_view name, std::string_view bytes)
    {
        const std::string path = folder_.file(name);
        write_bytes(path, bytes);
        return path;
    }
    // The file on the text page, as Show report puts it there.
    std::string show_as_report(std::string_view bytes)
    {
        // Writes run.out, points the padded report field at it and runs Show report, checking that
        // it reached the viewer; later tests use it as the file shown before.
        const std::string path = make("run.out", bytes);
        run_files().report_file = blank_padded(path);
        command(CMD_SHOW_REPORT);
        EXPECT_EQ(shown_file(), path);
        return path;
    }
};

// ---- the show commands

struct ShowCase {
    const char* name;
    int command;
    // A pointer to the RunFiles member the command reads, so one test body can set any of the
    // three fields.
    std::string RunFiles::*file;
    const char* tab;
    const char* title_start;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ShowCommand : public OutputCommandsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowCommand, PutsTheFileOnTheTextPage)
{
    const ShowCase& c = GetParam();
    const std::string path = make(c.name, "first line\r\nsecond line\r\n");
    // Sets the case's field through the member pointer, padded as the record keeps it.
    run_files().*c.file = blank_padded(path);
    command(c.command);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(shown_file(), path);
    EXPECT_EQ(tab_label(), c.tab);
    EXPECT_EQ(tab_state().idcurpage, platform::dialog_id::text_page);
    // rfind starting at 0 checks that the title begins with title_start.
    EXPECT_EQ(std::string(viewer().viewer_title).rfind(c.title_start, 0), 0u) << viewer().viewer_title;
    EXPECT_NE(page_text().find("second line"), std::string::npos) << page_text();
}

// The first eight characters alone would repeat, since two tab labels both begin Simulati, so the
// case index is added to make the names unique.
INSTANTIATE_TEST_SUITE_P(
    Files, ShowCommand,
    ::testing::Values(
        ShowCase{"run.out", CMD_SHOW_REPORT, &RunFiles::report_file, "Simulation report", "Simulation report:  "},
        ShowCase{"run.sim", CMD_SHOW_PARAMETER_FILE, &RunFiles::sim_file, "Simulation Parameters",
                 "Simulation Parameters: "},
        ShowCase{"run.dat", CMD_SHOW_SPECTRUM_FILE, &RunFiles::spectrum_file, "Spectrum file", "Simulated spectra:  "}),
    [](const auto& info) { return std::string(info.param.tab).substr(0, 8) + std::to_string(info.index); });

// A failed open leaves the file shown before on the page and in the record.
TEST_F(OutputCommandsTest, FailedShowKeepsTheFileShownBefore)
{
    const std::string before = show_as_report("kept\r\n");
    run_files().report_file = blank_padded(folder_.file("gone.out"));
    run_files().sim_file = blank_padded(folder_.file("gone.sim"));
    run_files().spectrum_file = blank_padded(folder_.file("gone.dat"));
    // Drops the messages from the first show, so only those of the failing calls are counted.
    messages_.clear();

    command(CMD_SHOW_REPORT);
    command(CMD_SHOW_PARAMETER_FILE);
    command(CMD_SHOW_SPECTRUM_FILE);
    run_files().sim_file = blank_padded("");
    command(CMD_SHOW_PARAMETER_FILE);
    // Four calls give two messages: the report and spectrum commands report their missing files,
    // while the parameter command shows nothing, whether its file is missing or its name is blank.
    EXPECT_EQ(messages_.texts(),
              (std::vector<std::string>{"There is no simulation report to show", "There is no spectrum file to show"}));
    EXPECT_EQ(shown_file(), before);
    EXPECT_EQ(tab_label(), "Simulation report");
}

// A pipe in a shown file's place would hold the page until a writer comes, /dev/zero feed it
// without end: each is refused by name, and the file shown before stays on the page.
TEST_F(OutputCommandsTest, APipeOrDeviceInAShownFilesPlaceIsNamed)
{
    const std::string before = show_as_report("kept\r\n");
    const std::string pipe = folder_.file("pipe.out");
    // One FIFO serves both the report and the parameter cases; the symlink leads to /dev/zero for
    // the spectrum case.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string zero = folder_.file("zero.dat");
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const auto& [command_id, field, name] :
         {std::tuple{CMD_SHOW_REPORT, &RunFiles::report_file, pipe}, std::tuple{CMD_SHOW_PARAMETER_FILE, &RunFiles::sim_file, pipe},
          std::tuple{CMD_SHOW_SPECTRUM_FILE, &RunFiles::spectrum_file, zero}}) {
        // SCOPED_TRACE tags each failure inside the loop with the path being tried.
        SCOPED_TRACE(name);
        messages_.clear();
        run_files().*field = blank_padded(name);
        command(command_id);
        EXPECT_EQ(messages_.texts(),
                  std::vector<std::string>{"Unable to open: " + name + "\rthis is a pipe or device, not a file"});
        EXPECT_EQ(shown_file(), before);
    }
}

// The bytes of a spectrum file and the number of blocks the selector should count in them.
struct BlockCase {
    const char* name;
    std::string bytes;
    int blocks;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// Builds n blocks, each a title line and two value lines, closed by an empty line; the last block
// is left open when closed_last is false.
std::string spectra(int n, bool closed_last)
{
    std::string text;
    for (int k = 1; k <= n; ++k) {
        text += "spectrum " + std::to_string(k) + "\r\n       10       20\r\n       30\r\n";
        if (k < n || closed_last)
            text += "\r\n";
    }
    return text;
}

class SpectrumBlocks : public OutputCommandsTest, public ::testing::WithParamInterface<BlockCase> {};

// The selector counts the command's blocks; the store of loaded spectra is not the command's to set.
TEST_P(SpectrumBlocks, SelectorOffersTheBlocksCounted)
{
    const BlockCase& c = GetParam();
    // Set before the command, so the last check shows whether the command changed it.
    loaded_spectra().loaded_nspec = 2;
    run_files().spectrum_file = blank_padded(make("run.dat", c.bytes));
    command(CMD_SHOW_SPECTRUM_FILE);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    // The range maximum is held at 1 or more, while the count text gives the blocks exactly as
    // counted.
    EXPECT_EQ(selector_max(), std::max(c.blocks, 1));
    EXPECT_EQ(selector_count(), std::to_string(c.blocks));
    // The selector starts on the first block.
    EXPECT_EQ(main().get_integer(1132).value_or(-1), 1);
    EXPECT_EQ(viewer().spectrum_blocks, c.blocks);
    EXPECT_EQ(loaded_spectra().loaded_nspec, 2);
}

// LastUnclosed counts 2 of its 3 blocks because the third has no closing empty line; leading empty
// lines add no block, and all 120 blocks are counted.
INSTANTIATE_TEST_SUITE_P(Files, SpectrumBlocks,
                         ::testing::Values(BlockCase{"ThreeClosed", spectra(3, true), 3},
                                           BlockCase{"LastUnclosed", spectra(3, false), 2},
                                           BlockCase{"LeadingEmptyLines", "\r\n\r\n" + spectra(2, true), 2},
                                           BlockCase{"BeyondTheStoreLimit", spectra(120, true), 120}),
                         vantrel::testing::NamedCases{});

// The selector turned to a spectrum, the tab switched away and back: it still names the block
// the page shows.
TEST_F(OutputCommandsTest, TheSpectrumSelectorKeepsInStepWithThePageOverATabSwitch)
{
    run_files().spectrum_file = blank_padded(make("run.dat", spectra(30, true)));
    command(CMD_SHOW_SPECTRUM_FILE);
    // Turns selector 1132 to block 3, which the page then shows.
    turn_up_down(main(), 1132, 3);
    ASSERT_EQ(views::shown_block(), 3);
    // Switching to the parameter tab and back must not reset the page or the selector to block 1.
    select_tab(tab_state().itab_param);
    select_tab(tab_state().itab_text);
    EXPECT_EQ(views::shown_block(), 3);
    EXPECT_EQ(main().get_integer(1132).value_or(-1), 3);
    // The text 1219 beside the selector reads 3 as well.
    EXPECT_EQ(main().get_text(1219).value_or("?"), "3");
}

TEST_F(OutputCommandsTest, ShowLogKeepsTheLogHeld)
{
    // A record written to the log before it is shown must appear after the log's title.
    ASSERT_EQ(write_record(unit::log, "a line of the log"), 0);
    command(CMD_SHOW_LOG);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(tab_label(), "Vantrel log");
    const std::string text = page_text();
    const auto title = text.find("Vantrel logfile");
    ASSERT_NE(title, std::string::npos) << text;
    EXPECT_GT(text.find("a line of the log"), title) << text;

    // A second copy of the program still finds the log taken, and the log still takes writes.
    OpenMode mode;
    mode.status = OpenStatus::replace;
    mode.exclusive = true;
    // While the program holds the log, an exclusive open of the log file on unit 20 must fail;
    // unit 20 is closed again whatever the result.
    EXPECT_NE(open_unit(20, std::string(log_file_name), mode), 0);
    close_unit(20);
    EXPECT_TRUE(unit_is_open(unit::log));
    EXPECT_EQ(write_record(unit::log, "later"), 0);
}

// ---- Save result

TEST_F(OutputCommandsTest, SaveResultCopiesByteForByteOverAnExistingFile)
{
    // Holds a 0x01 byte, a 0xff byte and no final line end, so the copy is checked byte for byte
    // rather than line by line.
    const std::string bytes = "report\r\nline two\r\n\x01\xff no line end";
    const std::string shown = show_as_report(bytes);
    const std::string target = make("copy.txt", "an older and longer file that is replaced whole\r\n");
    // files_.answer sets the name the save dialog returns; the target exists and is longer than
    // the result, so a copy that did not truncate it would leave its tail behind.
    files_.answer(target);
    command(CMD_SAVE_RESULT);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(read_bytes(target), bytes);
    EXPECT_EQ(read_bytes(shown), bytes);
    // No temporary file may remain in the folder after the copy.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "a temporary file left";
}

TEST_F(OutputCommandsTest, SaveResultNeverCopiesAFileOntoItself)
{
    const std::string shown = show_as_report("report\r\n");
    std::filesystem::create_directory(folder_.path() / "sub");
    std::filesystem::create_symlink(shown, folder_.path() / "link.out");
    // Three spellings of the shown file: its own path, a path through sub and .., and a symlink;
    // each one is refused with the shown path named.
    for (const std::string& same : {shown, folder_.file("sub/../run.out"), folder_.file("link.out")}) {
        messages_.clear();
        files_.answer(same);
        command(CMD_SAVE_RESULT);
        EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Already saved as " + shown}) << same;
    }
    // The shown file is unchanged after the three refused saves.
    EXPECT_EQ(read_bytes(shown), "report\r\n");
}

TEST_F(OutputCommandsTest, FailedSaveNamesTheFileAndLeavesNothingBehind)
{
    show_as_report("report\r\n");
    // A directory stands where the first copy should go, and the second target's folder does not
    // exist.
    const std::filesystem::path before_target = folder_.path() / "taken";
    std::filesystem::create_directory(before_target);
    // Counts the folder's entries, so a partial or temporary file left by a failed save would
    // raise the count.
    const auto entries = [&] { return std::distance(std::filesystem::directory_iterator(folder_.path()), {}); };
    const auto count_before = entries();

    for (const std::string& target : {before_target.string(), folder_.file("no/such/folder/copy.txt")}) {
        messages_.clear();
        files_.answer(target);
        command(CMD_SAVE_RESULT);
        ASSERT_EQ(messages_.texts().size(), 1u) << target;
        const std::string text = messages_.texts()[0];
        // The message starts with the target and a carriage return, and the reason follows after
        // them.
        EXPECT_EQ(text.rfind("Error saving result as " + target + "\r", 0), 0u) << text;
        EXPECT_GT(text.size(), ("Error saving result as " + target + "\r").size()) << "the reason is given";
    }
    EXPECT_EQ(entries(), count_before);
    EXPECT_TRUE(std::filesystem::is_empty(before_target));
}

TEST_F(OutputCommandsTest, SaveResultRefusals)
{
    // Only the cancelled call reaches the file dialog: with nothing shown, or with the shown file
    // deleted, the command refuses before asking for a name, and the cancel itself shows no
    // message.
    command(CMD_SAVE_RESULT);   // nothing shown yet
    const std::string shown = show_as_report("report\r\n");
    files_.answer("");   // the file dialog cancelled
    command(CMD_SAVE_RESULT);
    std::filesystem::remove(shown);
    command(CMD_SAVE_RESULT);
    EXPECT_EQ(messages_.texts(),
              (std::vector<std::string>{"There is no result to save", "There is no result to save"}));
    EXPECT_EQ(files_.requests().size(), 1u);
}

// ---- the graph page: the graph layer's hooks

TEST_F(OutputCommandsTest, OnTheGraphPageTheGraphIsSavedAndPrintedWhenSpectraAreSelected)
{
    show_as_report("report\r\n");
    // lgraphpage sends Save result and Print to the graph, which refuses both while no spectra are
    // selected.
    tab_state().lgraphpage = true;
    command(CMD_SAVE_RESULT);
    command(CMD_PRINT);
    EXPECT_EQ(messages_.texts(), (std::vector<std::string>{"No graphs to save", "No graphs to print"}));

    // With one loaded spectrum selected both succeed; the saved graph and the PDF are checked only
    // by their size.
    select_one_loaded_spectrum();
    messages_.clear();
    files_.answer(folder_.file("graph.emf"));
    command(CMD_SAVE_RESULT);
    const std::string pdf = folder_.file("graph.pdf");
    {
        // The block ends the printer host's life before the file's size is checked.
        platform::PdfPrinterHost printer(QString::fromStdString(pdf), 600);
        command(CMD_PRINT);
    }
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_GT(std::filesystem::file_size(folder_.file("graph.emf")), 100u);
    EXPECT_GT(std::filesystem::file_size(pdf), 100u);
}

// A spectrum file without spectra (here the one a new set names, not yet simulated) after one
// that had some: the page selects none, and there is no graph to save.
TEST_F(OutputCommandsTest, ASpectrumFileWithoutSpectraLeavesNoGraphToSave)
{
    select_one_loaded_spectrum();
    // Untitled.dat is named but never created, so the graph page finds no spectra in it.
    assign_fixed(run_files().spectrum_file, folder_.file("Untitled.dat"));
    select_tab(tab_state().itab_graph);
    EXPECT_EQ(platform::dialog_records().graph_page.get_text(1323).value_or("?"), "0");
    command(CMD_SAVE_RESULT);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"No graphs to save"});
    // No file dialog is opened when there is no graph.
    EXPECT_EQ(files_.requests().size(), 0u);
}

// New while the graph page is in front: the page sets itself up for the new set's spectrum file,
// which has no spectra yet, instead of drawing the spectra of before under the new name.
TEST_F(OutputCommandsTest, NewOnTheGraphPageShowsTheEmptyState)
{
    // Three spectra of 20 channels as the generator writes them.
    std::string bytes;
    for (int k = 1; k <= 3; ++k) {
        // Each title is padded to 80 characters and followed by two lines of ten values, giving 20
        // channels per spectrum, then an empty line that closes the block.
        bytes += blank_padded("spectrum " + std::to_string(k), 80) + "\r\n";
        for (int line = 0; line < 2; ++line)
            bytes += "      10      20      30      40      50      60      70      80      90     100\r\n";
        bytes += "\r\n";
    }
    // The spectrum file follows the parameter file's name.
    make("three.dat", bytes);
    // Setting the parameter-file field 1056 to three.sim is what leads the graph page to
    // three.dat.
    main().set_text(1056, folder_.file("three.sim"));
    select_tab(tab_state().itab_graph);
    ASSERT_EQ(graph::graph_view().nselected, 3);
    change_state().lchanged = false;   // nothing to save first
    command(CMD_NEW_PROJECT);
    // After New the spectrum file ends in Untitled.dat, and the graph holds no spectra and no
    // selection.
    EXPECT_EQ(std::string(trimmed(run_files().spectrum_file)).ends_with("Untitled.dat"), true)
        << run_files().spectrum_file;
    EXPECT_EQ(graph::graph_view().nspec_graph, 0);
    EXPECT_EQ(graph::graph_view().nselected, 0);
    command(CMD_SAVE_RESULT);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"No graphs to save"});
}

// ---- Print

std::string pdf_text(const std::string& pdf)
{
    // Runs pdftotext with the layout kept and its output sent to standard output, waiting up to 20
    // seconds; the wait's result is only an expectation, so whatever text was read is still
    // returned.
    QProcess process;
    process.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(process.waitForFinished(20000));
    return process.readAllStandardOutput().toStdString();
}

TEST_F(OutputCommandsTest, PrintPutsTheTextPageOnPaper)
{
    const std::string pdf = folder_.file("printed.pdf");
    // With nothing on the text page, Print refuses and the host records no events.
    platform::PdfPrinterHost printer(QString::fromStdString(pdf), 600);
    command(CMD_PRINT);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"There is nothing to print"});
    EXPECT_EQ(printer.events(), std::vector<std::string>{});

    messages_.clear();
    show_as_report("Lifetime report line\r\nsecond printed line\r\n");
    command(CMD_PRINT);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    const std::string text = pdf_text(pdf);
    EXPECT_NE(text.find("Lifetime report line"), std::string::npos) << text;
    EXPECT_NE(text.find("second printed line"), std::string::npos) << text;
    // No print document is left open once Print returns.
    EXPECT_EQ(printer.open_documents(), 0);
}

// ---- Page setup

class PageSetupTest : public OutputCommandsTest {
protected:
    void SetUp() override
    {
        OutputCommandsTest::SetUp();
        kill_all_timers();   // the start-up's own font renewal is not the page setup's
    }
    // One dialog record serves every round, so the fields a round reads are the ones the previous
    // round left.
    DialogRecord& dialog() { return platform::dialog_records().page_setup; }

    // Types as a user would, into a line edit or an editable combo's line edit: focus, select all,
    // delete, then key in value, so the field ends up holding exactly value.
    static void enter(DialogRecord& d, int id, std::string_view value)
    {
        QWidget* control = d.control(id);
        QLineEdit* edit = qobject_cast<QLineEdit*>(control);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            edit = combo->lineEdit();
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromStdString(std::string(value)));
    }
    std::string field(int id) { return dialog().get_text(id).value_or("?"); }

    // Opens the dialog with the command; each round of the dialog is one user action, which
    // ends it with OK (1) or Cancel (2). Fails when more or fewer rounds were shown.
    void run(std::vector<std::function<int(DialogRecord&)>> rounds)
    {
        std::size_t shown = 0;
        // arm installs the modal hook that plays one round; while rounds remain, it asks messages_
        // to call arm again on the next message shown, so the reopened dialog finds the hook set.
        std::function<void()> arm = [&] {
            dialog().set_modal_hook([&](DialogRecord& d) {
                QApplication::setActiveWindow(d.window());
                // Rounds beyond those given answer Cancel, so an unexpected extra round ends the
                // dialog and shown ends up above the count.
                const int button = shown < rounds.size() ? rounds[shown](d) : 2;
                ++shown;
                if (shown < rounds.size())
                    messages_.on_show(arm);
                // The click should close the dialog; if it is still shown, the hook exits it with
                // the same code so the command never waits.
                QTest::mouseClick(d.control(button), Qt::LeftButton);
                if (d.is_shown())
                    d.exit(button);
            });
        };
        arm();
        command(CMD_PAGE_SETUP);
        EXPECT_EQ(shown, rounds.size());
    }
};

TEST_F(PageSetupTest, OkStoresTheFieldsAndRenewsTheReportFontLater)
{
    show_as_report("report\r\n");
    ASSERT_EQ(tab_state().idcurpage, platform::dialog_id::text_page);
    run({[&](DialogRecord& d) {
        // Defaults: a left margin of 2.00 shown with two decimals, and the report font Courier New
        // at size 10.
        EXPECT_EQ(field(1030), "2.00");
        EXPECT_EQ(field(1036), "Courier New");
        EXPECT_EQ(field(1037), "10");
        enter(d, 1030, "1.5");
        enter(d, 1033, "3.25");
        enter(d, 1036, "Liberation Mono");
        enter(d, 1037, "12");
        enter(d, 1038, "Liberation Sans");
        enter(d, 1039, "9");
        return 1;
    }});
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    const PageSetup& setup = page_setup();
    EXPECT_EQ(setup.margin_left, 1.5f);
    EXPECT_EQ(setup.margin_bottom, 3.25f);
    // The top margin was never entered, so it keeps 2.0.
    EXPECT_EQ(setup.margin_top, 2.0f);
    // Font fields are stored padded with blanks, to 32 characters for names and 6 for sizes.
    EXPECT_EQ(setup.report_fontname, PageSetup::padded_field("Liberation Mono", 32));
    EXPECT_EQ(setup.report_fontsize, PageSetup::padded_field("12", 6));
    EXPECT_EQ(setup.graph_fontname, PageSetup::padded_field("Liberation Sans", 32));
    EXPECT_EQ(setup.graph_fontsize, PageSetup::padded_field("9", 6));
    // With the text page in front, OK starts the font timer; after 200 ms it has fired and set the
    // report font.
    EXPECT_TRUE(timers().idt_font != 0);
    QTest::qWait(200);
    EXPECT_FALSE(timers().idt_font != 0);
    ASSERT_TRUE(font_state().hfont_report_set.has_value());
}

TEST_F(PageSetupTest, CancelKeepsNothing)
{
    const PageSetup before = page_setup();
    // The header check box 1084 is flipped inside the dialog; Cancel must leave it as it was,
    // along with the fields.
    const bool header = dialog().get_logical(1084).value_or(false);
    run({[&](DialogRecord& d) {
        enter(d, 1030, "5");
        enter(d, 1037, "14");
        d.set_logical(1084, !header);
        return 2;
    }});
    EXPECT_EQ(page_setup().margin_left, before.margin_left);
    EXPECT_EQ(page_setup().report_fontsize, before.report_fontsize);
    EXPECT_EQ(dialog().get_logical(1084).value_or(!header), header);
    // Cancel starts no font timer.
    EXPECT_FALSE(timers().idt_font != 0);
}

class IllegalFontSize : public PageSetupTest, public ::testing::WithParamInterface<const char*> {};

// The dialog comes back with what was typed except the size; a Cancel then keeps nothing typed.
TEST_P(IllegalFontSize, ReopensWithTheFieldsAsTypedAndCancelKeepsNothing)
{
    const PageSetup before = page_setup();
    run({[&](DialogRecord& d) {
             enter(d, 1030, "4.5");
             enter(d, 1036, "Liberation Mono");
             enter(d, 1037, "11");
             enter(d, 1039, GetParam());
             return 1;
         },
         [&](DialogRecord&) {
             // The second round shows the first round's entries, with the margin reformatted to
             // two decimals, while the refused graph size is back at 10.
             EXPECT_EQ(field(1030), "4.50");
             EXPECT_EQ(field(1036), "Liberation Mono");
             EXPECT_EQ(field(1037), "11");
             EXPECT_EQ(field(1039), "10");
             return 2;
         }});
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Illegal fontsize"});
    EXPECT_EQ(page_setup().margin_left, before.margin_left);
    EXPECT_EQ(page_setup().report_fontname, before.report_fontname);
    EXPECT_EQ(page_setup().report_fontsize, before.report_fontsize);
    EXPECT_EQ(page_setup().graph_fontsize, before.graph_fontsize);
}

// Empty, fractional, zero, negative, letter, exponent and comma forms are all refused as font
// sizes.
INSTANTIATE_TEST_SUITE_P(Sizes, IllegalFontSize, ::testing::Values("", "12.5", "0", "-3", "T", "f1", "1e1", "12,5"),
vantrel::testing::PrintedCases{});

TEST_F(PageSetupTest, AnIllegalSizeCorrectedInTheSecondRoundIsStored)
{
    run({[&](DialogRecord& d) {
             enter(d, 1037, "x");
             return 1;
         },
         [&](DialogRecord& d) {
             enter(d, 1037, "8");
             return 1;
         }});
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Illegal fontsize"});
    // The second round's 8 is stored after the first round's x was refused.
    EXPECT_EQ(page_setup().report_fontsize, PageSetup::padded_field("8", 6));
    EXPECT_FALSE(timers().idt_font != 0) << "the text page is not shown";
}

// ---- About

TEST_F(OutputCommandsTest, AboutShowsTheVersionTheSameWayEachTime)
{
    DialogRecord& about = platform::dialog_records().about;
    // Two rounds check that showing the dialog again gives the same texts.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::string> texts;
        about.set_modal_hook([&](DialogRecord& d) {
            // Reads the three texts and then closes the dialog with Escape, exiting with Cancel if
            // it is still shown.
            texts = {d.get_text(1174).value_or("?"), d.get_text(1173).value_or("?"), d.get_text(1410).value_or("?")};
            QTest::keyClick(d.window(), Qt::Key_Escape);
            if (d.is_shown())
                d.exit(2);
        });
        command(CMD_ABOUT);
        EXPECT_EQ(texts, (std::vector<std::string>{
                             "Version 1.44", "21-jun-2021",
                             "Simulation of positron lifetime spectra for the Korvane fitting programs"}))
            << "round " << round;
    }
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

} // namespace
} // namespace vantrel::shell::testing
