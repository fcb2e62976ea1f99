/*
 * Tests the file dialog routines, which show an open or save dialog through ScriptedFileDialogs,
 * proposing a folder and name split from the blank-padded text. The chosen path is written back
 * padded to the text's length, or the text becomes blanks on cancel. parse_file_filter turns a
 * bar-separated filter text into pairs of label and pattern. The fixture moves into a temporary
 * current folder for cases with relative or blank names and moves back when destroyed.
 */
#include "common/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/fixed_text.h"
#include "support/scripted_file_dialogs.h"
#include "support/test_files.h"

namespace vantrel {
namespace {

using testing::ScriptedFileDialogs;

// Runs the test in a temporary current folder.
class FileDialogTest : public ::testing::Test {
protected:
    // previous_ is taken before the body changes folder, and the destructor restores it, so later
    // tests run in the original folder.
    FileDialogTest() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder.path()); }
    ~FileDialogTest() override { std::filesystem::current_path(previous_); }

    std::string current() const { return std::filesystem::current_path().string() + "/"; }

    testing::TempFolder folder;
    ScriptedFileDialogs dialogs;

private:
    std::filesystem::path previous_;
};

// Pairs stop at the first double bar, and any pairs or blanks after it are ignored. Blanks inside
// a label are kept, and an empty text gives no filters.
TEST(FileFilter, PairsEndAtTheDoubleBar)
{
    const std::vector<FileFilter> two{{"Simulation file (*.sim)", "*.sim"}, {"All files", "*.*"}};
    EXPECT_EQ(parse_file_filter("Simulation file (*.sim)|*.sim|All files|*.*||"), two);
    const std::vector<FileFilter> blank_end{{"Any file ", "*.*"}};
    EXPECT_EQ(parse_file_filter("Any file |*.*||      "), blank_end);
    EXPECT_EQ(parse_file_filter("EMF file (*.emf)|*.emf||ignored|*.x||"),
              (std::vector<FileFilter>{{"EMF file (*.emf)", "*.emf"}}));
    EXPECT_EQ(parse_file_filter(""), std::vector<FileFilter>{});
}

TEST_F(FileDialogTest, OpenProposesTheFoldersAndNameOfTheFile)
{
    std::string file = padded("/data/old/run1.sim", 260);
    dialogs.answer("/data/new/run2.sim");
    // The title's trailing blanks are dropped, and the answer comes back padded to the 260
    // characters the text had.
    find_filew(file, "Simulation parameter file   ", "Simulation file (*.sim)|*.sim|All files|*.*||");
    ASSERT_EQ(dialogs.requests().size(), 1u);
    const FileDialogRequest& shown = dialogs.requests()[0];
    EXPECT_EQ(shown.kind, FileDialogKind::open);
    EXPECT_EQ(shown.title, "Simulation parameter file");
    EXPECT_EQ(shown.folder, "/data/old/");
    EXPECT_EQ(shown.name, "run1.sim");
    EXPECT_EQ(shown.filters.size(), 2u);
    EXPECT_FALSE(shown.confirm_overwrite);
    EXPECT_EQ(file, padded("/data/new/run2.sim", 260));
}

// For open, a blank proposal gives an empty folder and the file stays blank; save proposes the
// current folder instead.
TEST_F(FileDialogTest, OpenWithABlankProposalStartsInTheDefaultFolderWithNoName)
{
    std::string file(260, ' ');
    find_filew(file, "Simulation parameter file", "Simulation file (*.sim)|*.sim||");
    EXPECT_EQ(dialogs.requests().at(0).folder, "");
    EXPECT_EQ(dialogs.requests().at(0).name, "");
    EXPECT_EQ(file, std::string(260, ' '));
}

// A name without a folder is proposed in the current folder, which ends in a slash.
TEST_F(FileDialogTest, RelativeNameIsProposedInTheCurrentFolder)
{
    std::string file = "run.sim";
    find_filew(file, "t", "f|*.sim||");
    EXPECT_EQ(dialogs.requests().at(0).folder, current());
    EXPECT_EQ(dialogs.requests().at(0).name, "run.sim");
}

// An empty answer is a cancel and blanks the whole text in all three routines.
TEST_F(FileDialogTest, CancelBlanksTheFileEvenWithAProposal)
{
    for (auto routine : {+[](std::string& f) { find_filew(f, "t", "f|*.dat||"); },
                         +[](std::string& f) { save_filew(f, "t", "f|*.dat||"); },
                         +[](std::string& f) { save_filewext(f, "t", "f|*.sim||", ".sim"); }}) {
        std::string file = padded("/data/old.dat", 40);
        dialogs.answer("");
        routine(file);
        EXPECT_EQ(file, std::string(40, ' '));
    }
}

TEST_F(FileDialogTest, SaveConfirmsOverwritingAndProposesFolderAndName)
{
    std::string file = padded("/data/old.dat", 260);
    dialogs.answer("/data/chosen.dat");
    save_filew(file, "Save simulated spectrum file", "Spectrum file (*.dat)|*.dat||");
    const FileDialogRequest& shown = dialogs.requests().at(0);
    EXPECT_EQ(shown.kind, FileDialogKind::save);
    EXPECT_TRUE(shown.confirm_overwrite);
    EXPECT_EQ(shown.folder, "/data/");
    EXPECT_EQ(shown.name, "old.dat");
    EXPECT_EQ(shown.default_extension, "");
    EXPECT_EQ(trimmed(file), "/data/chosen.dat");
}

TEST_F(FileDialogTest, SaveWithABlankProposalStartsInTheCurrentFolderWithNoName)
{
    std::string file(260, ' ');
    save_filew(file, "Result file", "Any file |*.*||");
    EXPECT_EQ(dialogs.requests().at(0).folder, current());
    EXPECT_EQ(dialogs.requests().at(0).name, "");
}

// save_filewext does not split the text: all of it is the proposed name with no folder, and the
// extension is passed without its point.
TEST_F(FileDialogTest, SaveWithExtensionProposesTheTextUnchangedAndTheExtensionWithoutPoint)
{
    std::string file = padded("sub/run.sim", 260);
    dialogs.answer("/elsewhere/run.sim");
    save_filewext(file, "Simulation parameter file", "Simulation file (*.sim)|*.sim||", ".sim");
    const FileDialogRequest& shown = dialogs.requests().at(0);
    EXPECT_EQ(shown.folder, "");
    EXPECT_EQ(shown.name, "sub/run.sim");
    EXPECT_EQ(shown.default_extension, "sim");
    EXPECT_TRUE(shown.confirm_overwrite);
    EXPECT_EQ(trimmed(file), "/elsewhere/run.sim");
}

// The text grows to hold an answer longer than its five characters.
TEST_F(FileDialogTest, ALongAnswerIsNeverCut)
{
    std::string file = "x.dat";
    const std::string chosen = "/a/rather/long/folder/name/chosen.dat";
    dialogs.answer(chosen);
    save_filew(file, "t", "f|*.dat||");
    EXPECT_EQ(file, chosen);
}

// With no scripted dialogs alive the call answers as cancelled, blanking all seven characters.
TEST(FileDialogWithoutHost, AnswersAsCancelled)
{
    std::string file = "run.sim";
    find_filew(file, "t", "f|*.sim||");
    EXPECT_EQ(file, "       ");
}

} // namespace
} // namespace vantrel
