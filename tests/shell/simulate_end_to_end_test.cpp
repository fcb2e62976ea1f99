// F5 on the real program: a dataset typed on the page, saved, simulated, simulated again with
// Append, Replace and New file; the files, the report on the text page, the spectra read back.

#include "shell/shell_fixture.h"

#include "common/fixed_text.h"
#include "common/status_bar.h"
#include "shell/command_ids.h"
#include "shell/program_settings.h"
#include "shell/tab_state.h"
#include "platform/dialog_widgets.h"
#include "platform/recording_surface.h"
#include "simulation/loaded_spectra.h"
#include "simulation/run_files.h"
#include "support/fixed_clock.h"
#include "common/qt/status_bar_widget.h"
#include "views/graph/graph_hooks.h"
#include "views/text_viewer.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <optional>

namespace vantrel::shell::testing {
namespace {

using ::vantrel::testing::read_bytes;

// These button ids are given to messages_.answer to pick a button of the box that asks about an
// existing spectrum file.
constexpr int append = 1050;
constexpr int replace = 1019;
constexpr int new_file = 1021;

class SimulateEndToEndTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Each test starts from a dataset with 64 in field 1327 and fields 1010, 1207 and 1008
        // filled in. It is saved as run.sim in the folder, so later runs write run.dat, run.out,
        // run.qmc and run.sbc beside it.
        type(1327, "64");
        type(1010, "10");
        type(1207, "500");
        type(1008, "2");
        // The scripted file dialog answers the Save as request with run.sim.
        files_.answer(folder_.file("run.sim"));
        command(CMD_SAVE_AS);
        // Messages from the save are dropped, so each test sees only its own messages.
        messages_.clear();
    }
    std::string bytes(std::string_view name) { return read_bytes(folder_.file(name)); }
    std::size_t spectra_in(std::string_view name)
    {
        const std::string file = bytes(name);
        // Spectra are counted by the occurrences of the title Untitled, searching again from one
        // past each match; a file with two spectra gives 2.
        std::size_t titles = 0;
        for (std::size_t at = file.find("Untitled"); at != std::string::npos; at = file.find("Untitled", at + 1))
            ++titles;
        return titles;
    }
    std::string shown_text()
    {
        auto* edit = qobject_cast<QPlainTextEdit*>(platform::dialog_records().text_page.control(1072));
        // Returns empty when control 1072 is not a plain text edit, so the expectation fails
        // instead of crashing.
        return edit ? edit->toPlainText().toStdString() : "";
    }

    // A click on tab n (from 1) of the main window, as a user makes it.
    void click_tab(int n)
    {
        auto* tabs = static_cast<platform::TabHost*>(main().control(1074));
        // The click goes to the centre of tab n - 1 on the bar, so the switch passes through the
        // bar's own mouse handling.
        QTest::mouseClick(tabs->bar(), Qt::LeftButton, {}, tabs->bar()->tabRect(n - 1).center());
        // tab_state also counts tabs from 1.
        ASSERT_EQ(tab_state().icurtab, n);
    }
    std::string graph_page_file() { return platform::dialog_records().graph_page.get_text(1017).value_or("?"); }

    ::vantrel::testing::FixedClock clock_{LocalTime{2026, 12, 15, 11, 0, 0, 0}};
    std::string status_message()
    {
        auto* bar = qobject_cast<StatusBarWidget*>(platform::main_window().hwnd_statusbar.data());
        // Returns empty when there is no status bar widget, so the comparison fails instead of
        // crashing.
        return bar ? bar->part_text(status_part::message).toStdString() : "";
    }
};

TEST_F(SimulateEndToEndTest, F5WritesTheRunShowsTheReportAndReadsTheSpectraBack)
{
    // Auto numbering is switched on; after the run field 1012 is expected to show 3.
    click(CMD_AUTO_NUMBER);
    command(CMD_SIMULATE);
    // No box is shown at all: run.dat does not exist yet, so the program asks nothing.
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    for (const char* name : {"run.dat", "run.out", "run.qmc", "run.sbc"})
        EXPECT_TRUE(std::filesystem::exists(folder_.file(name))) << name;
    EXPECT_EQ(spectra_in("run.dat"), 2u);
    // The spectra read back match what was written: two spectra of the 64 channels typed into
    // field 1327.
    EXPECT_EQ(loaded_spectra().loaded_nspec, 2);
    EXPECT_EQ(loaded_spectra().loaded_nchan, 64);
    EXPECT_EQ(std::string(trimmed(views::text_viewer().viewer_file)), folder_.file("run.out"));
    EXPECT_NE(shown_text().find("Untitled"), std::string::npos) << "the report was on the text page";
    EXPECT_EQ(std::string(trimmed(views::text_viewer().last_output)), "Save Simulation Report as");
    EXPECT_EQ(status_message(), "Spectra generated in " + folder_.file("run.dat"));
    EXPECT_EQ(tab_state().icurtab, 1) << "the run ends on the parameter page";
    EXPECT_TRUE(enabled(CMD_ANALYSE_QUILLMERANE));
    EXPECT_TRUE(enabled(CMD_ANALYSE_SAMBREVOLINDE));
    EXPECT_EQ(text(1012), "3") << "the next spectrum number";
}

TEST_F(SimulateEndToEndTest, AppendReplaceAndNewFile)
{
    command(CMD_SIMULATE);
    // The first run's file is kept to compare against the later runs.
    const std::string first = bytes("run.dat");

    messages_.answer(append);
    command(CMD_SIMULATE);
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"Spectrum file already exist - Append, Replace, New file or Cancel"});
    EXPECT_EQ(spectra_in("run.dat"), 4u);
    // Append leaves the first run's bytes as the start of the file.
    EXPECT_EQ(bytes("run.dat").substr(0, first.size()), first);
    EXPECT_EQ(status_message(), "Spectra appended to " + folder_.file("run.dat"));

    // Without True random a run starts from the same seed: Replace writes the first run again,
    // but for the spectrum numbers that went on.
    messages_.answer(replace);
    command(CMD_SIMULATE);
    EXPECT_EQ(spectra_in("run.dat"), 2u);
    // The file has the same byte size as after the first run, not just the same number of spectra.
    EXPECT_EQ(bytes("run.dat").size(), first.size());

    messages_.answer(new_file);
    files_.answer(folder_.file("data.txt"));
    // New file asks for a name; data.txt is given, and the four files below are checked with the
    // stem data and their own extensions.
    command(CMD_SIMULATE);
    for (const char* name : {"data.dat", "data.out", "data.qmc", "data.sbc"})
        EXPECT_TRUE(std::filesystem::exists(folder_.file(name))) << name;
    EXPECT_EQ(loaded_spectra().loaded_nspec, 2);
    EXPECT_EQ(status_message(), "Spectra generated in " + folder_.file("data.dat"));
}

// What a printer receives of the graph: the document's name and what is drawn on the page.
class RecordingGraphPrinter final : public graph::GraphPrinter {
public:
    // Installs itself as the graph printer for its lifetime and puts the previous printer back
    // when destroyed. Copying is deleted, so the restore happens only once.
    RecordingGraphPrinter() : installed_(graph::graph_printer()) { graph::set_graph_printer(this); }
    ~RecordingGraphPrinter() override { graph::set_graph_printer(installed_); }
    RecordingGraphPrinter(const RecordingGraphPrinter&) = delete;
    RecordingGraphPrinter& operator=(const RecordingGraphPrinter&) = delete;

    std::optional<graph::PrintedGraphPage> start(std::string_view name) override
    {
        document = std::string(name);
        // The recording surface keeps what is drawn, so the test can search it for text
        // afterwards.
        return graph::PrintedGraphPage{&surface, 600.0f / 2.54f, 4960, 7016};
    }
    void end() override {}

    platform::RecordingSurface surface;
    std::string document;

private:
    graph::GraphPrinter* installed_;
};

// After New file the next refresh of the page names the parameter file's spectrum file again,
// for the next run; what shows the run's results goes on showing the file the run wrote, until
// the next run, which goes to the parameter file's name.
TEST_F(SimulateEndToEndTest, AfterANewFileRunTheGraphAndTheOutputCommandsShowThatRunsFiles)
{
    assign_fixed(program_settings().program_dir, folder_.path().string() + "/");   // no Korvane3 there
    command(CMD_SIMULATE);
    messages_.answer(new_file);
    files_.answer(folder_.file("data.txt"));
    // This second run goes to data.dat because New file was chosen.
    command(CMD_SIMULATE);
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"Spectrum file already exist - Append, Replace, New file or Cancel"});
    messages_.clear();

    click_tab(3);
    // The graph side shows the New file run's spectra, while field 1017 of the parameter page
    // already names run.dat again.
    EXPECT_EQ(std::string(trimmed(loaded_spectra().loaded_spectrum_file)), folder_.file("data.dat"));
    EXPECT_EQ(loaded_spectra().loaded_nspec, 2);
    EXPECT_EQ(graph_page_file(), folder_.file("data.dat"));
    EXPECT_EQ(text(1017), folder_.file("run.dat")) << "the next run's spectrum file follows the parameter file";
    {
        // The printer is scoped, so the previous printer is back before the next steps.
        RecordingGraphPrinter printer;
        command(CMD_PRINT);
        EXPECT_EQ(printer.document, "data.dat");
        EXPECT_NE(printer.surface.find_text("Spectra from: " + folder_.file("data.dat")), nullptr);
    }

    click_tab(1);
    click(CMD_ANALYSE_QUILLMERANE);
    click(CMD_ANALYSE_SAMBREVOLINDE);
    // Each hand-off button reports the control file of the last run (data.qmc and data.sbc), not a
    // file named after run.sim.
    EXPECT_EQ(messages_.texts(), (std::vector<std::string>{
                                     "The control file " + folder_.file("data.qmc") + " is ready for Korvane3",
                                     "The control file " + folder_.file("data.sbc") + " is ready for Korvane3"}));
    command(CMD_SHOW_REPORT);
    EXPECT_EQ(std::string(trimmed(views::text_viewer().viewer_file)), folder_.file("data.out"));
    command(CMD_SHOW_SPECTRUM_FILE);
    EXPECT_EQ(std::string(trimmed(views::text_viewer().viewer_file)), folder_.file("data.dat"));
    click_tab(3);
    EXPECT_EQ(graph_page_file(), folder_.file("data.dat")) << "after the text page too";
    EXPECT_EQ(std::string(trimmed(loaded_spectra().loaded_spectrum_file)), folder_.file("data.dat"));

    // Kept to show that the next run leaves data.dat untouched.
    const std::string new_file_run = bytes("data.dat");
    messages_.clear();
    // run.dat already holds the first run, so Append adds two spectra to it, giving 4.
    messages_.answer(append);
    command(CMD_SIMULATE);
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"Spectrum file already exist - Append, Replace, New file or Cancel"});
    EXPECT_EQ(spectra_in("run.dat"), 4u) << "the next run goes to the parameter file's spectrum file";
    EXPECT_EQ(bytes("data.dat"), new_file_run);
    click_tab(3);
    EXPECT_EQ(graph_page_file(), folder_.file("run.dat"));
    EXPECT_EQ(std::string(trimmed(loaded_spectra().loaded_spectrum_file)), folder_.file("run.dat"));
    EXPECT_EQ(loaded_spectra().loaded_nspec, 4);
}

// Loading a parameter file, a new set or a save under another name ends what the last run named
// for the graph: it shows the spectra of the set's own spectrum file again.
TEST_F(SimulateEndToEndTest, AfterANewFileRunANewSetLoadOrSaveAsNamesTheSetsSpectrumFileAgain)
{
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string graph_file;
    };
    // Each case first makes a New file run and then takes one action; after that action the graph
    // page is expected to name that case's spectrum file.
    const std::vector<Case> cases{
        {"load", [&] { files_.answer(folder_.file("run.sim")); command(CMD_LOAD); }, folder_.file("run.dat")},
        {"save as", [&] { files_.answer(folder_.file("other.sim")); command(CMD_SAVE_AS); },
         folder_.file("other.dat")},
        {"new", [&] { command(CMD_NEW_PROJECT); }, "Untitled.dat"},
    };
    // This first run makes run.dat exist, so each later run asks, and New file can be chosen.
    command(CMD_SIMULATE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.answer(new_file);
        files_.answer(folder_.file("data.dat"));
        command(CMD_SIMULATE);
        click_tab(3);
        EXPECT_EQ(graph_page_file(), folder_.file("data.dat"));
        click_tab(1);
        c.act();
        click_tab(3);
        EXPECT_EQ(graph_page_file(), c.graph_file);
        click_tab(1);
        // After the save-as case the set is named other.sim, so saving it back as run.sim restores
        // the name used at the start.
        if (std::string(c.name) == "save as") {
            files_.answer(folder_.file("run.sim"));
            command(CMD_SAVE_AS);
        }
    }
}

TEST_F(SimulateEndToEndTest, AnUnsavedSetIsSavedFirstAndNotRun)
{
    // Field 1056 of the main window is blanked, so the set has no file name.
    main().set_text(1056, " ");
    command(CMD_SIMULATE);   // the Save as dialog is cancelled
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"You must save the simulation parameters"});
    EXPECT_EQ(files_.requests().size(), 2u) << "the set-up's Save as, then the run's";
    // run.dat was never written, not even by SetUp's save.
    EXPECT_FALSE(std::filesystem::exists(folder_.file("run.dat")));
}

} // namespace
} // namespace vantrel::shell::testing
