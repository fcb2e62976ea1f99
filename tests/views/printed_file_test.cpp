// A document printed to a file (Vantrel.pdf where no printer is installed) is written as every
// file of the program: to a temporary file of the user's alone beside it, which the printer
// writes and closes, on the disk before it takes the file's place with the old file's mode, and
// the folder's new entry on the disk after. A print that fails at any step, or is dropped, leaves
// the old file as it was and no temporary file behind.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "common/fault_injection.h"
#include "platform/pdf_printer_host.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"
#include "support/test_files.h"
#include "views/print_job.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using platform::PdfPrinterHost;
using views::PrintJob;
using views::startprint;

constexpr int dots_per_inch = 150;
const std::string old_bytes = "the PDF printed before\n";

mode_t mode_of(const std::string& file)
{
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class APrintToAFile : public ::testing::Test {
protected:
    APrintToAFile()
    {
        write_bytes(pdf, old_bytes);
        ::chmod(pdf.c_str(), 0640);
    }

    // A job through the printer host, as the program's printouts start one.
    bool start_a_document()
    {
        job = startprint(nullptr);
        return job && job->startdocument("Simulation report");
    }
    // One page with a line of text on it, from the choice of the printer to the document's end.
    bool print_a_page()
    {
        if (!start_a_document())
            return false;
        job->text_out(100, 100, "Spectra from: example.dat");
        return job->enddocument();
    }

    // The steps taken on the folder's files, each with its file's name in the folder.
    std::vector<std::string> steps_seen(const FaultPlan& plan) const
    {
        std::vector<std::string> steps;
        for (const SeenStep& step : plan.steps())
            steps.push_back(step_name(step.step) + " " + fs::path(step.file).lexically_relative(folder.path()).string());
        return steps;
    }

    TempFolder folder;
    const std::string pdf = folder.file("Vantrel.pdf");
    const std::string temporary = pdf + "~vantrel.tmp";
    PdfPrinterHost host{QString::fromStdString(pdf), dots_per_inch};
    std::unique_ptr<PrintJob> job;
};

const std::vector<std::string> steps_of_the_write{
    "open Vantrel.pdf~vantrel.tmp", "write Vantrel.pdf~vantrel.tmp", "close Vantrel.pdf~vantrel.tmp",
    "sync Vantrel.pdf~vantrel.tmp", "mode Vantrel.pdf~vantrel.tmp", "rename Vantrel.pdf",
    "sync Vantrel.pdf"};

TEST_F(APrintToAFile, TakesTheFilesPlaceOnlyOnceItIsWholeAndOnTheDisk)
{
    FaultPlan plan;
    plan.watch_files_containing(folder.path().string());
    ASSERT_TRUE(start_a_document()) << (job ? job->failure() : "no job");
    EXPECT_EQ(mode_of(temporary), 0600u) << "the user's alone while it is written";
    EXPECT_EQ(read_bytes(pdf), old_bytes) << "the old file stays while the document is printed";
    job->text_out(100, 100, "Spectra from: example.dat");
    ASSERT_TRUE(job->enddocument()) << job->failure();

    EXPECT_EQ(steps_seen(plan), steps_of_the_write);
    const FolderFiles files = folder_files(folder.path());
    ASSERT_EQ(files.size(), 1u) << "no temporary file is left";
    EXPECT_TRUE(files.at("Vantrel.pdf").starts_with("%PDF-"));
    EXPECT_EQ(mode_of(pdf), 0640u) << "the old file's mode";
}

// Each step of the write fails in turn: the print fails naming the file and the reason, and the
// old file is as it was.
class AFailingStepOfThePrint : public APrintToAFile, public ::testing::WithParamInterface<int> {};

TEST_P(AFailingStepOfThePrint, KeepsTheOldFile)
{
    FaultPlan plan;
    plan.watch_files_containing(folder.path().string());
    plan.fail_step(GetParam(), ENOSPC);
    EXPECT_FALSE(print_a_page());
    ASSERT_TRUE(plan.struck());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->failure(), "cannot write " + pdf + ": No space left on device");
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"Vantrel.pdf", old_bytes}}));
    EXPECT_EQ(mode_of(pdf), 0640u);
}

std::string StepName(const ::testing::TestParamInfo<int>& info)
{
    return test_name_from(steps_of_the_write.at(static_cast<std::size_t>(info.param - 1)));
}

INSTANTIATE_TEST_SUITE_P(EachStep, AFailingStepOfThePrint,
                         ::testing::Range(1, static_cast<int>(steps_of_the_write.size()) + 1), StepName);

// Cuts the document short as a full disk does, which the printer does not tell: once the
// printer has written it, before the writer looks at it.
class FullDisk final : public FaultHook {
public:
    FullDisk() { set_fault_hook(this); }
    ~FullDisk() override { set_fault_hook(nullptr); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    int io_fault(IoStep step, std::string_view file) override
    {
        if (step == IoStep::write && fs::exists(file))
            fs::resize_file(file, fs::file_size(file) / 2);
        return 0;
    }
    bool refuses_allocation(std::size_t) override { return false; }
};

TEST_F(APrintToAFile, ThatTheDiskCutShortKeepsTheOldFile)
{
    const FullDisk full;
    EXPECT_FALSE(print_a_page());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->failure(), "cannot write " + pdf + ": the document was not written whole");
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"Vantrel.pdf", old_bytes}}));
}

TEST_F(APrintToAFile, ThatIsDroppedKeepsTheOldFile)
{
    ASSERT_TRUE(start_a_document());
    job->stopprint();
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"Vantrel.pdf", old_bytes}}));

    ASSERT_TRUE(start_a_document());
    job.reset();
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"Vantrel.pdf", old_bytes}})) << "released unfinished";
}

TEST_F(APrintToAFile, ThatIsNewGetsTheModeOfAPlainCreate)
{
    fs::remove(pdf);
    const mode_t previous = ::umask(027);
    const bool printed = print_a_page();
    ::umask(previous);
    ASSERT_TRUE(printed) << job->failure();
    EXPECT_EQ(mode_of(pdf), 0640u);
    EXPECT_EQ(folder_files(folder.path()).size(), 1u);
}

} // namespace
} // namespace vantrel::testing
