#include "platform/dialog.h"
#include "resources/dialog_templates.h"

#include "support/test_files.h"

#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

#include <set>

namespace vantrel::resources {
namespace {

TEST(DialogTemplates, EveryTemplateLoadsWithUniqueControlIds)
{
    for (const platform::DialogTemplate* t : all_dialog_templates()) {
        SCOPED_TRACE(t->id);
        std::set<int> ids;
        for (const platform::ControlTemplate& c : t->controls)
            if (c.id >= 0) {
                EXPECT_TRUE(ids.insert(c.id).second) << "control " << c.id << " twice";
            }
        platform::DialogRecord record;
        ASSERT_TRUE(record.load(*t));
        for (int id : ids)
            EXPECT_NE(record.control(id), nullptr) << id;
        EXPECT_EQ(dialog_template(t->id), t);
    }
    EXPECT_EQ(dialog_template(4711), nullptr);
}

// Leaves a picture of every dialog under test-output/dialogs for a person to look at.
TEST(DialogTemplates, ScreenshotsOfEveryDialog)
{
    const std::filesystem::path folder = testing::output_folder() / "dialogs";
    std::filesystem::create_directories(folder);
    for (const platform::DialogTemplate* t : all_dialog_templates()) {
        platform::DialogRecord record;
        ASSERT_TRUE(record.load(*t));
        const QPixmap picture = record.window()->grab();
        EXPECT_FALSE(picture.isNull());
        const auto file = folder / ("dialog_" + std::to_string(t->id) + ".png");
        EXPECT_TRUE(picture.save(QString::fromStdString(file.string()))) << file;
    }
}

} // namespace
} // namespace vantrel::resources
