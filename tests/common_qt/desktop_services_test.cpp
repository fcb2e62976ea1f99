/*
 * Checks that a DesktopServices object installs the Qt message, file-dialog, progress and launcher
 * hosts while it lives, and removes them when it is destroyed.
 */
#include "common/qt/desktop_services.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(DesktopServices, InstallsTheQtHostsForItsLifetime)
{
    {
        DesktopServices services;
        EXPECT_NE(dynamic_cast<QtMessageHost*>(&message_host()), nullptr);
        EXPECT_NE(dynamic_cast<QtFileDialogHost*>(file_dialog_host()), nullptr);
        EXPECT_NE(dynamic_cast<QtProgressHost*>(progress_host()), nullptr);
        EXPECT_NE(dynamic_cast<platform::QtLauncher*>(&platform::launcher()), nullptr);
    }
    // After destruction, the file-dialog and progress hosts are null. The message host and
    // launcher still exist but are no longer the Qt ones.
    EXPECT_EQ(dynamic_cast<QtMessageHost*>(&message_host()), nullptr);
    EXPECT_EQ(file_dialog_host(), nullptr);
    EXPECT_EQ(progress_host(), nullptr);
    EXPECT_EQ(dynamic_cast<platform::QtLauncher*>(&platform::launcher()), nullptr);
}

} // namespace
} // namespace vantrel
