/*
 * Tests starting a detached program in three cases: a real shell script that records its working
 * folder and arguments, a file that is not executable, and no launcher installed. The first test
 * waits for the detached script's output file, because the start call returns before the script
 * has run. The last test shows that with no launcher installed, neither opening a document nor
 * starting a program reports a start.
 */
#include "platform/launcher.h"

#include "support/test_files.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace vantrel::platform {
namespace {

// Starts a real program: a script that writes its working folder and each argument on a line.
TEST(QtLauncher, StartsTheProgramDetachedWithItsArgumentsInTheWorkingFolder)
{
    testing::TempFolder folder;
    const std::filesystem::path work = folder.path() / "work folder";
    std::filesystem::create_directory(work);
    const std::string script = folder.file("record args");
    const std::string out = folder.file("out.txt");
    // The script writes to a ".part" file and renames it when done, so the wait loop below only
    // sees out.txt once it is whole.
    testing::write_bytes(script, "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"" + out + ".part\"\n"
                                 "mv \"" + out + ".part\" \"" + out + "\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    QtLauncher launcher;
    // The folder is passed with a trailing slash while pwd prints none, so the expected text shows
    // the program ran in that folder. The blank in the argument checks that it arrives as one
    // argument.
    const LaunchResult result = launcher.start_detached(script, {"/data/run with blanks.qmc"}, work.string() + "/");
    EXPECT_TRUE(result.started) << result.reason;
    EXPECT_EQ(result.reason, "");

    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms for up to 10 s, and qWait keeps the event loop running meanwhile. If the
    // file never appears, read_bytes below fails the comparison.
    while (!std::filesystem::exists(out) && waited.elapsed() < 10000)
        QTest::qWait(20);
    EXPECT_EQ(testing::read_bytes(out), work.string() + "\n/data/run with blanks.qmc\n");
}

TEST(QtLauncher, FailedStartGivesTheReason)
{
    testing::TempFolder folder;
    const std::string not_a_program = folder.file("Korvane3");
    testing::write_bytes(not_a_program, "just data");   // not executable
    QtLauncher launcher;
    const LaunchResult result = launcher.start_detached(not_a_program, {"x.qmc"}, folder.path().string());
    EXPECT_FALSE(result.started);
    EXPECT_NE(result.reason, "");
}

TEST(Launcher, WithoutOneInstalledNothingStarts)
{
    // With no launcher set, launcher() still returns an object, and every start through it reports
    // not started.
    set_launcher(nullptr);
    EXPECT_FALSE(launcher().open_document("https://korvane.example.org/").started);
    EXPECT_FALSE(launcher().start_detached("/bin/true", {}, "/").started);
}

} // namespace
} // namespace vantrel::platform
