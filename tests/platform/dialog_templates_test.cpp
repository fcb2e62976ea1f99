/*
 * Checks every built-in dialog template: unique control ids, loading into a DialogRecord, and
 * lookup by id returning the same template. Also checks that the built-in pictures are not empty,
 * including the icon shown in the About box. A last test saves a grab of each loaded dialog as a
 * PNG under the test output folder.
 */
#include "platform/dialog.h"
#include "resources/dialog_templates.h"
#include "resources/images.h"

#include "support/test_files.h"

#include <QLabel>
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
    // An id that no template carries gives a null pointer.
    EXPECT_EQ(dialog_template(4711), nullptr);
}

TEST(DialogTemplates, PicturesAreDrawn)
{
    EXPECT_FALSE(program_icon().isNull());
    for (int id : {image_id::simulate, image_id::new_parameters, image_id::page_setup}) {
        const QPixmap image = toolbar_image(id);
        // Each toolbar image is 16 by 15 pixels; an unknown id gives a null pixmap.
        EXPECT_EQ(image.size(), QSize(16, 15)) << id;
    }
    EXPECT_TRUE(toolbar_image(4711).isNull());
    EXPECT_FALSE(drag_cursor().pixmap().isNull());
    platform::DialogRecord about;
    ASSERT_TRUE(about.load(about_template));
    const auto* picture = about.window()->findChild<QLabel*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull()) << "the About box shows the icon";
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
        // Named dialog_ plus the template id, so a template with id 300 gives dialog_300.png.
        const auto file = folder / ("dialog_" + std::to_string(t->id) + ".png");
        EXPECT_TRUE(picture.save(QString::fromStdString(file.string()))) << file;
    }
}

} // namespace
} // namespace vantrel::resources
