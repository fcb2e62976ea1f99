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
#include <vector>

#include <QPainter>

#include <sys/stat.h>

#include "platform/pdf_printer_host.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using platform::PdfPrinterHost;
using platform::Printer;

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

    // One page with a line of text on it, from the choice of the printer to the document's end.
    bool print_a_page()
    {
        printer = host.choose_printer(nullptr);
        if (!printer)
            return false;
        QPainter* painter = printer->begin_document(QStringLiteral("Simulation report"));
        if (painter == nullptr)
            return false;
        painter->drawText(100, 100, QStringLiteral("Spectra from: example.dat"));
        return printer->end_document();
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
    std::unique_ptr<Printer> printer;
};

const std::vector<std::string> steps_of_the_write{
    "open Vantrel.pdf~vantrel.tmp", "write Vantrel.pdf~vantrel.tmp", "close Vantrel.pdf~vantrel.tmp",
    "sync Vantrel.pdf~vantrel.tmp", "mode Vantrel.pdf~vantrel.tmp", "rename Vantrel.pdf",
    "sync Vantrel.pdf"};

TEST_F(APrintToAFile, TakesTheFilesPlaceOnlyOnceItIsWholeAndOnTheDisk)
{
    FaultPlan plan;
    plan.watch_files_containing(folder.path().string());
    printer = host.choose_printer(nullptr);
    ASSERT_NE(printer, nullptr);
    QPainter* painter = printer->begin_document(QStringLiteral("Simulation report"));
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(mode_of(temporary), 0600u) << "the user's alone while it is written";
    EXPECT_EQ(read_bytes(pdf), old_bytes) << "the old file stays while the document is printed";
    painter->drawText(100, 100, QStringLiteral("Spectra from: example.dat"));
    ASSERT_TRUE(printer->end_document()) << printer->failure();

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
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->failure(), "cannot write " + pdf + ": No space left on device");
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"Vantrel.pdf", old_bytes}}));
    EXPECT_EQ(mode_of(pdf), 0640u);
}

INSTANTIATE_TEST_SUITE_P(EachStep, AFailingStepOfThePrint,
                         ::testing::Range(1, static_cast<int>(steps_of_the_write.size()) + 1));

TEST_F(APrintToAFile, ThatIsDroppedKeepsTheOldFile)
{
    printer = host.choose_printer(nullptr);
    ASSERT_NE(printer, nullptr);
    ASSERT_NE(printer->begin_document(QStringLiteral("Simulation report")), nullptr);
    printer->abort();
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"Vantrel.pdf", old_bytes}}));

    ASSERT_NE(printer->begin_document(QStringLiteral("Simulation report")), nullptr);
    printer.reset();
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"Vantrel.pdf", old_bytes}})) << "ended unfinished";
}

TEST_F(APrintToAFile, ThatIsNewGetsTheModeOfAPlainCreate)
{
    fs::remove(pdf);
    const mode_t previous = ::umask(027);
    const bool printed = print_a_page();
    ::umask(previous);
    ASSERT_TRUE(printed) << printer->failure();
    EXPECT_EQ(mode_of(pdf), 0640u);
    EXPECT_EQ(folder_files(folder.path()).size(), 1u);
}

} // namespace
} // namespace vantrel::testing
