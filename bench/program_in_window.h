#pragma once
// The real program started offscreen in a folder of its own, with the desktop's progress window
// and a set of 100 datasets of 100 spectra of 100 channels (area 1000, background 1 per channel)
// loaded from its parameter file: F5 as the user presses it, and the engine alone on the same set,
// for the benchmark programs that time them. The program is shut down and the folder removed at
// the end.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/message_host.h"
#include "common/messages.h"
#include "common/progress.h"
#include "common/qt/qt_progress_host.h"
#include "common/qt/status_bar_widget.h"
#include "common/status_bar.h"
#include "platform/dialog_records.h"
#include "shell/command_ids.h"
#include "shell/parameter_file_commands.h"
#include "shell/win_main.h"
#include "simulation/current_dataset.h"
#include "simulation/dataset_table.h"
#include "simulation/generate.h"
#include "simulation/generator_state.h"
#include "simulation/run_files.h"

namespace vantrel::bench {

namespace fs = std::filesystem;

inline constexpr int datasets = 100;

// The set as a parameter file: every dataset alike but for its next spectrum number.
inline std::string parameter_file()
{
    std::string file = "SIMULATION PARAMETERS: Window benchmark\r\nNCHAN  100\r\n";
    for (int k = 1; k <= datasets; ++k) {
        file += "AREA   1000.\r\nBACKGR 1.\r\nT0     10.\r\nCHATIM 0.025\r\n"
                "KG     1\r\nFWHM   0.2\r\nOMEGA  100.\r\nDP0    0.\r\n"
                "K0     2\r\nTA     0.125 0.4\r\nSIGMA  0. 0.\r\nRINT   70. 30.\r\n"
                "IX     12345\r\nNSPEC  100\r\nNEXTNR " + std::to_string(100 * (k - 1) + 1) + "\r\n\r\n";
    }
    return file;
}

// Boxes are not expected: each is kept so that the benchmark can say what went wrong. A query is
// answered as the benchmark says (Cancel unless it says otherwise).
class KeptMessages final : public MessageHost {
public:
    int show_message_box(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return box_answer::failed;
    }
    int run_query_dialog(int, std::string_view text) override
    {
        texts.emplace_back(text);
        return query_answer;
    }
    std::vector<std::string> texts;
    int query_answer = 2;
};

// Runs the benchmarks the command line names with the program's desktop: offscreen on the tests'
// desktop screen, unless another platform is named. False when the command line is not understood.
inline bool run_benchmarks_offscreen(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VANTREL_SCREENS "/desktop.json");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

inline double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class ProgramInWindow {
public:
    // In the folder given, made anew.
    explicit ProgramInWindow(fs::path folder) : folder_(std::move(folder))
    {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "engine");
        previous_ = fs::current_path();
        fs::current_path(folder_);
        std::ofstream(folder_ / "set.sim", std::ios::binary) << parameter_file();

        set_message_host(&messages_);
        set_progress_host(&progress_);
        started_ = shell::start_up(run_, false) == shell::StartOutcome::running;
        if (started_)
            shell::open_parameter_file((folder_ / "set.sim").string());
    }
    ~ProgramInWindow()
    {
        if (started_)
            shell::shut_down(run_, 0);
        platform::reset_dialog_records();
        set_progress_host(nullptr);
        set_message_host(nullptr);
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Empty when the program is up with the whole set loaded; otherwise why not.
    std::string fault() const
    {
        if (!started_)
            return "the program did not start";
        if (!messages_.texts.empty())
            return "loading the set said: " + messages_.texts.front();
        if (dataset_table().ndatasets != datasets)
            return "the set loaded has " + std::to_string(dataset_table().ndatasets) + " datasets";
        return {};
    }

    // What F5 does with the last run's files.
    enum class LastRun { removed, replaced };

    // F5 as the user presses it: with the last run's files gone, so that no question comes, or
    // over them, answering Replace to the one question; seconds to the status bar's report, or a
    // negative number with the reason in why.
    double f5(std::string& why, LastRun last_run = LastRun::removed)
    {
        const std::vector<std::string> asked =
            last_run == LastRun::replaced ? std::vector<std::string>{spectrum_file_question} : std::vector<std::string>{};
        for (const char* name : {"set.dat", "set.out", "set.qmc", "set.sbc"}) {
            if (last_run == LastRun::removed)
                fs::remove(folder_ / name);
            else if (!fs::exists(folder_ / name))
                return fails(why, std::string("there is no ") + name + " to replace");
        }
        messages_.texts.clear();
        messages_.query_answer = last_run == LastRun::replaced ? append_answer::replace : 2;
        const auto start = std::chrono::steady_clock::now();
        platform::dialog_records().main.activate(shell::CMD_SIMULATE);
        const double seconds = seconds_since(start);
        messages_.query_answer = 2;
        const std::string expected = "Spectra generated in " + (folder_ / "set.dat").string();
        const auto* bar = qobject_cast<StatusBarWidget*>(platform::main_window().hwnd_statusbar.data());
        const std::string said = bar ? bar->part_text(status_part::message).toStdString() : "(no status bar)";
        if (messages_.texts != asked)
            why = "F5 said: " + (messages_.texts.empty() ? std::string("nothing") : messages_.texts.back());
        else if (said != expected)
            why = "the status bar says \"" + said + "\"";
        else
            return seconds;
        return -1.0;
    }

    // The engine alone on the same set from the same state, into files of its own; the records
    // the window's run starts from are put back afterwards.
    double engine_alone(std::string& why)
    {
        const CurrentDataset working = current_dataset();
        const DatasetTable table = dataset_table();
        const GeneratorState generator = generator_state();
        const RunFiles files = run_files();
        set_progress_host(nullptr);

        const fs::path spectra = folder_ / "engine" / "set.dat";
        assign_fixed(run_files().spectrum_file, spectra.string());
        const OpenMode replace{OpenStatus::replace, false, false};
        const auto start = std::chrono::steady_clock::now();
        open_unit(unit::write_files, spectra.string(), replace);
        open_unit(unit::report, (folder_ / "engine" / "set.out").string(), replace);
        open_unit(unit::control_quillmerane, (folder_ / "engine" / "set.qmc").string(), replace);
        open_unit(unit::control_sambrevolinde, (folder_ / "engine" / "set.sbc").string(), replace);
        std::int32_t total = 0;
        for (int k = 1; k <= table.ndatasets; ++k)
            total += table.nspec_t[static_cast<std::size_t>(k - 1)];
        std::int32_t counter = 0;
        bool generated = true;
        for (int k = 1; k <= table.ndatasets && generated; ++k) {
            load_dataset(k);
            generated = generate(unit::report, unit::write_files, current_dataset().nextnr, counter, total,
                                 current_dataset().title);
        }
        for (const int unit : {unit::write_files, unit::report, unit::control_quillmerane, unit::control_sambrevolinde})
            generated = close_unit(unit) == 0 && generated;
        const double seconds = seconds_since(start);

        set_progress_host(&progress_);
        run_files() = files;
        generator_state() = generator;
        dataset_table() = table;
        current_dataset() = working;
        if (generated && counter == total)
            return seconds;
        why = "the engine stopped after " + std::to_string(counter) + " spectra";
        return -1.0;
    }

    // The folder the program runs in.
    const fs::path& folder() const { return folder_; }

private:
    static constexpr const char* spectrum_file_question =
        "Spectrum file already exist - Append, Replace, New file or Cancel";

    static double fails(std::string& why, std::string reason)
    {
        why = std::move(reason);
        return -1.0;
    }

    fs::path folder_;
    fs::path previous_;
    KeptMessages messages_;
    QtProgressHost progress_;
    shell::ProgramRun run_;
    bool started_ = false;
};


} // namespace vantrel::bench
