/*
 * Tests save_parameter_file, which writes the dataset table as a parameter file of CR LF records
 * and reports failures through messages(). A save writes a temporary file named Vantrel$$.tmp
 * beside the target and renames it onto the target, and each test checks that no temporary file is
 * left. The byte-exact tests compare against example_file_bytes(); the others each vary one thing,
 * such as the title, number formats, dataset count, random number signs, links, ACLs or a failing
 * file system step. On each failure shown, the target keeps its old bytes and one message names
 * the file.
 */
#include "simulation/save_parameter_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <limits>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>

#include "common/fixed_text.h"
#include "parameter_file_fixture.h"
#include "support/access_acls.h"
#include "support/fault_plan.h"
#include "support/kill_at_step.h"
#include "support/other_users.h"
#include "support/processes.h"

namespace vantrel {
namespace {

using testing::example_file_bytes;
using testing::make_example_set;
using testing::read_bytes;
using testing::store_as_row;
using testing::write_bytes;

class SaveParameterFile : public testing::ParameterFileTest {};

// The example file in the repository is the reference: regenerate it only on purpose, by saving
// the example set and checking every record against the layout it documents.
TEST_F(SaveParameterFile, TheExampleSetIsWrittenByteForByte)
{
    make_example_set();
    ASSERT_TRUE(save_parameter_file(file("example.sim")));
    EXPECT_EQ(read_bytes(file("example.sim")), example_file_bytes());
    EXPECT_TRUE(messages().empty());
    // The temporary file is gone once a successful save has renamed it onto the target.
    EXPECT_FALSE(std::filesystem::exists(file("Vantrel$$.tmp")));
}

TEST_F(SaveParameterFile, TheExampleIsWrittenTheSameUnderADecimalCommaLocale)
{
    // While this object lives the locale uses a decimal comma; equal bytes show the number
    // formatting does not follow the locale.
    testing::DecimalCommaLocale comma;
    make_example_set();
    ASSERT_TRUE(save_parameter_file(file("example.sim")));
    EXPECT_EQ(read_bytes(file("example.sim")), example_file_bytes());
}

TEST_F(SaveParameterFile, FreeFormValuesKeepTheirDigitsAndSinglePrecision)
{
    make_example_set();
    CurrentDataset& work = current_dataset();
    work.backgr = 0.3;
    work.area = 0.0;
    work.t0 = 0.01;
    work.chatim = 0.05;
    // Storing row 1 passes the values through the table's single-precision columns: BACKGR 0.3
    // comes back as 0.300000011920929, the float nearest 0.3. AREA 0.0 is written in E form and
    // CHATIM in its shorter 5.0000E-02 form.
    store_as_row(1);
    ASSERT_TRUE(save_parameter_file(file("values.sim")));
    const std::string bytes = read_bytes(file("values.sim"));
    EXPECT_NE(bytes.find("\r\nAREA   0.000000000000000E+000                  ! Area without background\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nBACKGR 0.300000011920929                       ! Background\r\n"), std::string::npos);
    // T0 has no column in the table: the double-precision value itself.
    EXPECT_NE(bytes.find("\r\nT0     1.000000000000000E-002                  ! Time-zero T0\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nCHATIM 5.0000E-02                              ! Time (ns) per channel width\r\n"), std::string::npos);
}

TEST_F(SaveParameterFile, ABlankTitleIsSavedAsUntitled)
{
    make_example_set();
    assign_fixed(current_dataset().title, "");
    ASSERT_TRUE(save_parameter_file(file("untitled.sim")));
    // The 33 characters are the 23 of the header prefix, the 8 of Untitled and CR LF.
    EXPECT_EQ(read_bytes(file("untitled.sim")).substr(0, 33), "SIMULATION PARAMETERS: Untitled\r\n");
    // The default title is also written back into the working dataset, not only into the file.
    EXPECT_EQ(trimmed(current_dataset().title), "Untitled");
}

TEST_F(SaveParameterFile, ThreeDatasetsGiveThreeBlocksOnlyTheFirstWithNchan)
{
    make_example_set();
    CurrentDataset& work = current_dataset();
    work.area = 2000.0;
    work.autonr = true;
    // Row 2 gets area 2000 with autonr set; row 3 gets area 3000 with autonr clear; all else is as
    // in the example.
    store_as_row(2);
    work.area = 3000.0;
    work.autonr = false;
    store_as_row(3);
    ASSERT_TRUE(save_parameter_file(file("three.sim")));

    const std::string example = example_file_bytes();
    // The first block runs from NCHAN to the end of the example; later blocks start at AREA, since
    // only the first dataset carries NCHAN.
    const std::string first_block = example.substr(example.find("NCHAN"));
    const std::string later_block = first_block.substr(first_block.find("AREA"));
    std::string second = later_block;
    // 2000. is padded with three blanks to the eight characters of 1000000., so the comment column
    // stays in place.
    second.replace(second.find("1000000."), 8, "2000.   ");
    // The AUTONR record appears only in the block of a dataset with autonr set, just before
    // NEXTNR.
    second.insert(second.find("NEXTNR"), "AUTONR\r\n");
    std::string third = later_block;
    third.replace(third.find("1000000."), 8, "3000.   ");
    EXPECT_EQ(read_bytes(file("three.sim")), "SIMULATION PARAMETERS: Test\r\n" + first_block + second + third);
    // On return the working dataset is the last one written.
    EXPECT_EQ(dataset_table().idataset, 3);
    EXPECT_EQ(current_dataset().area, 3000.0);
}

TEST_F(SaveParameterFile, TrueRandomSignsEveryStoredInitialNumber)
{
    make_example_set();
    CurrentDataset& work = current_dataset();
    work.ix = -77;
    store_as_row(2);
    work.ix = 0;
    store_as_row(3);
    // Row 1's number is set straight in the table, so the three rows hold 12345, -77 and 0.
    dataset_table().ix_t[0] = 12345;

    // The flag is set on the working dataset after the rows were stored, yet the number of every
    // row is signed on save.
    work.true_random = true;
    ASSERT_TRUE(save_parameter_file(file("random.sim")));
    EXPECT_EQ(dataset_table().ix_t[0], -12345);
    EXPECT_EQ(dataset_table().ix_t[1], -77);
    // Zero has no sign to take, so it is stored as -10000.
    EXPECT_EQ(dataset_table().ix_t[2], -10000);
    const std::string bytes = read_bytes(file("random.sim"));
    // The trailing blank makes each find match the whole number and not a longer one.
    EXPECT_NE(bytes.find("IX     -12345 "), std::string::npos);
    EXPECT_NE(bytes.find("IX     -77 "), std::string::npos);
    EXPECT_NE(bytes.find("IX     -10000 "), std::string::npos);

    // Without the flag the magnitudes are stored back: the -10000 left by the previous save
    // becomes 10000, so row 3 does not return to 0.
    current_dataset().true_random = false;
    ASSERT_TRUE(save_parameter_file(file("random.sim")));
    EXPECT_EQ(dataset_table().ix_t[0], 12345);
    EXPECT_EQ(dataset_table().ix_t[1], 77);
    EXPECT_EQ(dataset_table().ix_t[2], 10000);
}

TEST(SignedInitialRandomNumber, MagnitudeWithTheSignOfTrueRandom)
{
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(signed_initial_random_number(5, false), 5);
    EXPECT_EQ(signed_initial_random_number(-5, false), 5);
    EXPECT_EQ(signed_initial_random_number(0, false), 0);
    EXPECT_EQ(signed_initial_random_number(5, true), -5);
    EXPECT_EQ(signed_initial_random_number(-5, true), -5);
    // Zero with true random becomes -10000 rather than staying 0.
    EXPECT_EQ(signed_initial_random_number(0, true), -10000);
    // The magnitude of the lowest int32 does not fit in an int32, so without the flag it saturates
    // to the highest; with the flag the lowest is already negative and is kept.
    EXPECT_EQ(signed_initial_random_number(lowest, false), highest);
    EXPECT_EQ(signed_initial_random_number(lowest, true), lowest);
    EXPECT_EQ(signed_initial_random_number(highest, true), -highest);
}

TEST_F(SaveParameterFile, SavingTwiceIntoOneFolderLeavesNoTemporaryFile)
{
    make_example_set();
    // A stale temporary file neither blocks the two saves nor survives them.
    write_bytes(file("Vantrel$$.tmp"), "left behind by an earlier failed save\r\n");
    ASSERT_TRUE(save_parameter_file(file("a.sim")));
    ASSERT_TRUE(save_parameter_file(file("b.sim")));
    // Equal bytes show the second save took nothing from the first save or from the stale file.
    EXPECT_EQ(read_bytes(file("a.sim")), read_bytes(file("b.sim")));
    EXPECT_FALSE(std::filesystem::exists(file("Vantrel$$.tmp")));
}

// A save killed just before its rename leaves the old file, one killed after it (before its folder
// reached the disk) the new one; the next save takes over what the killed one left.
TEST_F(SaveParameterFile, ASaveKilledAtItsRenameLeavesOneWholeFile)
{
    make_example_set();
    const std::string target = file("set.sim");
    // A save that runs to the end gives the bytes the killed save would have written.
    ASSERT_TRUE(save_parameter_file(file("saved.sim")));
    const std::string saved = read_bytes(file("saved.sim"));
    for (const IoStep step : {IoStep::rename, IoStep::sync}) {
        SCOPED_TRACE(testing::step_name(step));
        // The target is reset each round, so the rename case can show the user's bytes still in
        // place.
        write_bytes(target, "the user's work\r\n");
        // The save runs in a child process that is killed at the given step of its work on
        // set.sim; the parent sees 128 plus SIGKILL as that child's code.
        const std::vector<int> codes = testing::in_processes({[&] {
            const testing::KillAtStep kill(step, "/set.sim", 1);
            save_parameter_file(target);
            return 0;
        }});
        ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
        // Killed before the rename, the target still holds the user's bytes; killed at the sync
        // after it, the new bytes are already in place.
        EXPECT_EQ(read_bytes(target), step == IoStep::rename ? "the user's work\r\n" : saved);

        // The next save completes and leaves neither the temporary file nor the append file of the
        // killed save.
        ASSERT_TRUE(save_parameter_file(target));
        EXPECT_EQ(read_bytes(target), saved);
        EXPECT_FALSE(std::filesystem::exists(file("Vantrel$$.tmp")));
        EXPECT_FALSE(std::filesystem::exists(file("set.sim~vantrel.append")));
    }
}

// Save as onto a link writes the file it leads to, beside which the temporary file goes; a link
// planted under the temporary name is passed over.
TEST_F(SaveParameterFile, ALinkedTargetIsWrittenThroughTheLink)
{
    make_example_set();
    write_bytes(file("notes.txt"), "the user's notes");
    std::filesystem::create_directory(file("real"));
    write_bytes(file("real/set.sim"), "an older parameter set\r\n");
    // set.sim is a relative link into real/, and real/Vantrel$$.tmp is a planted link to
    // notes.txt, so writing a temporary file through that name would overwrite the notes.
    std::filesystem::create_symlink("real/set.sim", file("set.sim"));
    std::filesystem::create_symlink(file("notes.txt"), file("real/Vantrel$$.tmp"));

    ASSERT_TRUE(save_parameter_file(file("set.sim")));

    // The link itself survives; only the file it leads to receives the new bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(file("set.sim")));
    EXPECT_EQ(read_bytes(file("real/set.sim")), example_file_bytes());
    EXPECT_EQ(read_bytes(file("notes.txt")), "the user's notes");
    // The planted link stays as it was, and no Vantrel$$.1.tmp is left behind either.
    EXPECT_TRUE(std::filesystem::is_symlink(file("real/Vantrel$$.tmp")));
    EXPECT_FALSE(std::filesystem::exists(file("real/Vantrel$$.1.tmp")));
}

// Save as onto another user's link in a folder every user may write (the daemon's): the link,
// which leads to one of the user's files, is not followed, and nothing is written.
TEST_F(SaveParameterFile, AnotherUsersLinkInASharedFolderIsRefusedByName)
{
    if (!testing::can_change_users())
        GTEST_SKIP() << "only root can make links of other users";
    make_example_set();
    write_bytes(file("precious.txt"), "the user's own precious notes\r\n");
    // The shared folder is writable by every user and belongs to the daemon user; the link in it
    // is made by nobody and leads to the user's precious.txt.
    testing::make_shared_folder(file("shared"), testing::daemon_user);
    testing::make_link_of(testing::nobody, file("precious.txt"), file("shared/set.sim"));

    EXPECT_FALSE(save_parameter_file(file("shared/set.sim")));

    // The message has two parts separated by CR: the name that failed, then the reason.
    EXPECT_EQ(messages(), std::vector<std::string>{"Unable to save " + file("shared/set.sim") +
                                                   "\rit is a link that another user made in a shared folder"});
    EXPECT_EQ(read_bytes(file("precious.txt")), "the user's own precious notes\r\n");
    // No temporary file is left in the shared folder or in the test folder.
    EXPECT_FALSE(std::filesystem::exists(file("shared/Vantrel$$.tmp")));
    EXPECT_FALSE(std::filesystem::exists(file("Vantrel$$.tmp")));
}

TEST_F(SaveParameterFile, ReplacesAnExistingTarget)
{
    make_example_set();
    write_bytes(file("old.sim"), "an older parameter set\r\n");
    ASSERT_TRUE(save_parameter_file(file("old.sim")));
    EXPECT_EQ(read_bytes(file("old.sim")), example_file_bytes());
}

// The saved file keeps the old one's ACL whole, another user's entry and the mask included; in a
// folder whose default ACL gives new files more, a file that had no ACL of its own gets none.
TEST_F(SaveParameterFile, ASaveKeepsTheTargetsAccessAcl)
{
    if (!testing::keeps_acls(folder.path().string()))
        GTEST_SKIP() << "the file system of " << folder.path() << " keeps no ACLs";
    make_example_set();
    const std::string with_acl = file("with_acl.sim");
    const std::string without_acl = file("without_acl.sim");
    for (const std::string& target : {with_acl, without_acl})
        write_bytes(target, "an older parameter set\r\n");
    // Mode 0640 gives the owner rw-, the group r-- and others ---, which is what the last
    // expectation spells out.
    ASSERT_EQ(::chmod(without_acl.c_str(), 0640), 0);
    ASSERT_TRUE(testing::set_access_acl(with_acl, "u::rw-,u:65534:rw-,g::---,m::rw-,o::r--"));
    // The default ACL is set only after both targets exist, so the old files keep their own
    // entries, while a file newly created in the folder would inherit the wider ones.
    ASSERT_TRUE(testing::set_default_acl(folder.path().string(), "u::rw-,u:65534:rwx,g::rwx,m::rwx,o::r--"));
    const std::vector<std::string> before_with = testing::access_acl(with_acl);
    const std::vector<std::string> before_without = testing::access_acl(without_acl);

    for (const std::string& target : {with_acl, without_acl})
        ASSERT_TRUE(save_parameter_file(target)) << target;

    EXPECT_EQ(read_bytes(with_acl), example_file_bytes());
    // The whole entry list must match, including the extra named user and the mask.
    EXPECT_EQ(testing::access_acl(with_acl), before_with);
    // The file that had no ACL of its own keeps its plain mode bits instead of taking the folder's
    // default.
    EXPECT_EQ(testing::access_acl(without_acl), before_without);
    EXPECT_EQ(before_without, (std::vector<std::string>{"user::rw-", "group::r--", "other::---"}));
}

TEST_F(SaveParameterFile, AnEmptySetIsRefusedAndTheTargetKept)
{
    make_example_set();
    write_bytes(file("good.sim"), example_file_bytes());
    // With no datasets there is nothing to write, and the save fails before touching the target.
    testing::set_dataset_count(0);
    EXPECT_FALSE(save_parameter_file(file("good.sim")));
    // This failure's message has no reason part after the name.
    EXPECT_EQ(messages(), std::vector<std::string>{"Unable to save " + file("good.sim")});
    EXPECT_EQ(read_bytes(file("good.sim")), example_file_bytes());
    EXPECT_FALSE(std::filesystem::exists(file("Vantrel$$.tmp")));
}

TEST_F(SaveParameterFile, AMissingFolderIsReportedAndNothingWritten)
{
    make_example_set();
    const std::string target = file("no such folder/x.sim");
    EXPECT_FALSE(save_parameter_file(target));
    ASSERT_EQ(messages().size(), 1U);
    // 15 is the length of "Unable to save "; the one extra character checks the CR before the
    // reason, whose text comes from the system.
    EXPECT_EQ(messages()[0].substr(0, 15 + target.size() + 1), "Unable to save " + target + "\r");
    // The write unit is closed again even though the open failed.
    EXPECT_FALSE(unit_is_open(unit::write_files));
    // The working dataset is dataset 1 after the failed open.
    EXPECT_EQ(dataset_table().idataset, 1);
}

// Writes beyond a few hundred bytes fail while the object lives, as on a full disk.
class SmallFileSizeLimit {
public:
    explicit SmallFileSizeLimit(rlim_t bytes)
    {
        // SIGXFSZ is ignored, so a write past the size limit fails with EFBIG instead of ending
        // the process.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered; the hard limit stays, which lets the destructor raise it
        // again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SmallFileSizeLimit()
    {
        // The limit is lifted before the old handler returns, so no write can meet the small limit
        // while SIGXFSZ would end the process.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    // Copying is deleted so the old limit and handler are restored exactly once.
    SmallFileSizeLimit(const SmallFileSizeLimit&) = delete;
    SmallFileSizeLimit& operator=(const SmallFileSizeLimit&) = delete;

private:
    // The file size limit and SIGXFSZ handler in force before the constructor ran, put back by the
    // destructor.
    rlimit previous_{};
    void (*previous_handler_)(int) = nullptr;
};

TEST_F(SaveParameterFile, AWriteErrorKeepsTheTargetAndReturnsFailure)
{
    make_example_set();
    write_bytes(file("good.sim"), "the user's work\r\n");
    {
        // 300 bytes is less than the parameter file needs, so the save's writes fail partway
        // through.
        SmallFileSizeLimit limit(300);
        EXPECT_FALSE(save_parameter_file(file("good.sim")));
    }
    // The reason part is the text ios_reason gives for EFBIG, the error a write past the size
    // limit reports.
    EXPECT_EQ(messages(), std::vector<std::string>{"Simulation file written with errors\r" + file("good.sim") +
                                                   "\r" + ios_reason(EFBIG)});
    // The partly written file never replaced the target.
    EXPECT_EQ(read_bytes(file("good.sim")), "the user's work\r\n");
    EXPECT_FALSE(unit_is_open(unit::write_files));
    EXPECT_FALSE(std::filesystem::exists(file("Vantrel$$.tmp")));
}

TEST_F(SaveParameterFile, AFailedRenameKeepsTheTargetAndReturnsFailure)
{
    make_example_set();
    // A folder of the target's name, with something in it, cannot be replaced by a file.
    std::filesystem::create_directory(file("taken.sim"));
    write_bytes(file("taken.sim/inside"), "x");
    EXPECT_FALSE(save_parameter_file(file("taken.sim")));
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_EQ(messages()[0].substr(0, 15 + file("taken.sim").size() + 1), "Unable to save " + file("taken.sim") + "\r");
    // A file cannot be renamed onto a non-empty directory, so the directory and its content stay.
    EXPECT_TRUE(std::filesystem::is_directory(file("taken.sim")));
    EXPECT_EQ(read_bytes(file("taken.sim/inside")), "x");
    EXPECT_FALSE(std::filesystem::exists(file("Vantrel$$.tmp")));
}

TEST_F(SaveParameterFile, ARelativeNameIsSavedInTheCurrentFolder)
{
    make_example_set();
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const bool saved = save_parameter_file("relative.sim");
    // The old working folder is restored before the assertion, so a failed save cannot leave later
    // tests running in the test folder.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(saved);
    EXPECT_EQ(read_bytes(file("relative.sim")), example_file_bytes());
    // path_parts records the saved name without its folder or extension.
    EXPECT_EQ(trimmed(path_parts().path_name), "relative");
}

TEST_F(SaveParameterFile, LongTitlesAreWrittenWhole)
{
    make_example_set();
    assign_fixed(current_dataset().title, std::string(80, 'T'));
    ASSERT_TRUE(save_parameter_file(file("long.sim")));
    // The 105 characters are the 23 of the prefix, the 80-character title and CR LF, so the long
    // title is not cut.
    EXPECT_EQ(read_bytes(file("long.sim")).substr(0, 105), "SIMULATION PARAMETERS: " + std::string(80, 'T') + "\r\n");
}

} // namespace
} // namespace vantrel
