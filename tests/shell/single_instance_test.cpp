// The held log keeps a second copy of the program from starting in the same folder. The second
// copies here are this test program run again, with only the child tests below selected.

#include "shell/win_main.h"

#include "common/file_units.h"
#include "platform/dialog_records.h"
#include "support/other_users.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

namespace vantrel::shell {
namespace {

constexpr const char* child_folder_variable = "VANTREL_CHILD_FOLDER";

const char* child_folder()
{
    return std::getenv(child_folder_variable);
}

// A second copy: starts up in the folder given, tells how it went, and shuts down again.
TEST(SingleInstanceChild, StartsUp)
{
    if (!child_folder())
        GTEST_SKIP() << "run by the single-instance tests only";
    std::filesystem::current_path(child_folder());
    testing::ScriptedMessages messages;
    ProgramRun run;
    const StartOutcome outcome = start_up(run, false);
    std::cout << "outcome=" << static_cast<int>(outcome) << "\n";
    for (const std::string& text : messages.texts())
        std::cout << "message=" << text << "\n";
    std::cout.flush();
    if (outcome == StartOutcome::running)
        shut_down(run, 0);
    platform::reset_dialog_records();
}

// A copy that holds the log until it is killed.
TEST(SingleInstanceChild, HoldsTheLog)
{
    if (!child_folder())
        GTEST_SKIP() << "run by the single-instance tests only";
    std::filesystem::current_path(child_folder());
    testing::ScriptedMessages messages;
    ProgramRun run;
    ASSERT_EQ(start_up(run, false), StartOutcome::running);
    std::cout << "held" << std::endl;
    std::this_thread::sleep_for(std::chrono::seconds(60));
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(first_.path());
    }
    void TearDown() override
    {
        close_unit(unit::log);
        std::filesystem::current_path(previous_);
    }

    // This program again, with one child test, in the folder given.
    static void start_child(QProcess& process, const std::filesystem::path& folder, const char* test)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(child_folder_variable), QString::fromStdString(folder.string()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=SingleInstanceChild.") + QString::fromLatin1(test)});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    static std::string run_child(const std::filesystem::path& folder)
    {
        QProcess process;
        start_child(process, folder, "StartsUp");
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput().toStdString();
    }

    // The log held as the first copy holds it, with a line in it that must survive.
    void hold_log()
    {
        OpenMode mode;
        mode.status = OpenStatus::replace;
        mode.exclusive = true;
        ASSERT_EQ(open_unit(unit::log, log_file_name, mode), 0);
        ASSERT_EQ(write_record(unit::log, "first copy"), 0);
        ASSERT_EQ(flush_unit(unit::log), 0);
    }

    testing::TempFolder first_;
    std::filesystem::path previous_;
};

TEST_F(SingleInstanceTest, SecondCopyInTheSameFolderIsRefusedAndLeavesTheLogAlone)
{
    hold_log();
    const std::string output = run_child(first_.path());
    EXPECT_NE(output.find("outcome=" + std::to_string(static_cast<int>(StartOutcome::already_running))),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("message=Vantrel may already be running"), std::string::npos) << output;
    EXPECT_EQ(testing::read_bytes(first_.path() / "Vantrel.log"), "first copy\r\n");
}

TEST_F(SingleInstanceTest, ALogThatCannotBeCreatedIsNamedWithItsReasonAndFailsTheStart)
{
    // A folder in the log's place: no other copy holds it, so "already running" would mislead.
    std::filesystem::create_directory(first_.path() / "Vantrel.log");
    testing::ScriptedMessages messages;
    ProgramRun run;
    EXPECT_EQ(start_up(run, false), StartOutcome::log_unavailable);
    const std::string log = (std::filesystem::current_path() / "Vantrel.log").string();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Vantrel cannot create its log file " + log + ": " +
                                                         ios_reason(EISDIR)});
    EXPECT_NE(start_exit_code(StartOutcome::log_unavailable), 0);
    EXPECT_EQ(start_exit_code(StartOutcome::already_running), 0);
    platform::reset_dialog_records();
}

// Started in a folder every user may write (the daemon's), where another user has put a link
// to one of the user's files in the log's place: the start is refused by the log's name and the
// reason, as for a log that cannot be created, and the file the link leads to keeps its bytes.
TEST_F(SingleInstanceTest, AnotherUsersLinkInPlaceOfTheLogIsNotFollowed)
{
    if (!testing::can_change_users())
        GTEST_SKIP() << "only root can make links of other users";
    const std::string precious = (first_.path() / "precious.txt").string();
    testing::write_bytes(precious, "the user's own precious notes\r\n");
    const std::filesystem::path shared = first_.path() / "shared";
    testing::make_shared_folder(shared.string(), testing::daemon_user);
    testing::make_link_of(testing::nobody, precious, (shared / "Vantrel.log").string());
    std::filesystem::current_path(shared);
    testing::ScriptedMessages messages;
    ProgramRun run;

    EXPECT_EQ(start_up(run, false), StartOutcome::log_unavailable);

    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Vantrel cannot create its log file " +
                                                         (shared / "Vantrel.log").string() +
                                                         ": it is a link that another user made in a shared folder"});
    EXPECT_EQ(testing::read_bytes(precious), "the user's own precious notes\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(shared / "Vantrel.log"));
    EXPECT_EQ(start_exit_code(StartOutcome::log_unavailable), 1);
    platform::reset_dialog_records();
}

TEST_F(SingleInstanceTest, CopyInAnotherFolderRuns)
{
    hold_log();
    testing::TempFolder other;
    const std::string output = run_child(other.path());
    EXPECT_NE(output.find("outcome=" + std::to_string(static_cast<int>(StartOutcome::running))), std::string::npos)
        << output;
    EXPECT_EQ(output.find("message="), std::string::npos) << output;
}

TEST_F(SingleInstanceTest, KilledCopyDoesNotBlockTheNextStart)
{
    QProcess holder;
    start_child(holder, first_.path(), "HoldsTheLog");
    std::string output;
    while (output.find("held") == std::string::npos && holder.waitForReadyRead(30000))
        output += holder.readAllStandardOutput().toStdString();
    ASSERT_NE(output.find("held"), std::string::npos) << holder.readAllStandardError().toStdString();

    // While it runs the log is taken ...
    OpenMode mode;
    mode.status = OpenStatus::replace;
    mode.exclusive = true;
    EXPECT_NE(open_unit(unit::log, log_file_name, mode), 0);
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    // ... and once it is gone the next start has it.
    EXPECT_EQ(open_unit(unit::log, log_file_name, mode), 0);
}

} // namespace
} // namespace vantrel::shell
