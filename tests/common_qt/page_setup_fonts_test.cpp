/*
 * Checks setupfonts, which on the dialog_init event fills the page-setup dialog's font and size
 * combo boxes and selects the values held in page_setup(). Each test loads the dialog from its
 * template on a freshly reset page setup. Teardown clears the dialog records and the page setup
 * again, so no test sees lists or values left by another. The report font list is expected to
 * leave out a proportional family such as Liberation Sans, while the graphic list holds both. A
 * stored name that is not installed must still come back as the field's text.
 */
#include "common/qt/page_setup_fonts.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include "common/page_setup.h"
#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"

namespace vantrel {
namespace {

class PageSetupFontsTest : public ::testing::Test {
protected:
    PageSetupFontsTest()
    {
        // Reset before loading, so values left in the shared page setup by an earlier test cannot
        // reach the dialog's fields.
        reset_page_setup();
        EXPECT_TRUE(page.load(resources::page_setup_template));
    }
    ~PageSetupFontsTest() override
    {
        platform::reset_dialog_records();
        reset_page_setup();
    }

    // qobject_cast yields nullptr when the control is missing or is not a combo box, so every
    // check here relies on the template defining these ids as combo boxes.
    QComboBox* combo(int id) const { return qobject_cast<QComboBox*>(page.control(id)); }
    // Collects the item texts in list order, so callers can check both membership and order (the
    // size list is compared joined).
    QStringList items(int id) const
    {
        QStringList result;
        for (int i = 0; i < combo(id)->count(); ++i)
            result.append(combo(id)->itemText(i));
        return result;
    }

    // A reference into the shared dialog records, so setupfonts and the checks work on the same
    // widgets.
    platform::DialogRecord& page = platform::dialog_records().page_setup;
};

TEST_F(PageSetupFontsTest, ListsTheFamiliesAndSelectsTheCurrentOnesByName)
{
    // Fields are stored padded to a fixed width, 32 for names and 6 for sizes; the combo text and
    // get_text below come back without the padding.
    page_setup().report_fontname = PageSetup::padded_field("Liberation Mono", 32);
    page_setup().graph_fontname = PageSetup::padded_field("Liberation Sans", 32);
    page_setup().graph_fontsize = PageSetup::padded_field("12", 6);
    setupfonts(page, 136, platform::DialogEvent::dialog_init);

    const QStringList report = items(page_setup_control::report_font);
    EXPECT_TRUE(report.contains(QStringLiteral("Liberation Mono")));
    EXPECT_FALSE(report.contains(QStringLiteral("Liberation Sans")));
    EXPECT_EQ(combo(page_setup_control::report_font)->currentText().toStdString(), "Liberation Mono");
    EXPECT_EQ(page.get_text(page_setup_control::report_font), "Liberation Mono");

    const QStringList graphic = items(page_setup_control::graph_font);
    EXPECT_TRUE(graphic.contains(QStringLiteral("Liberation Sans")));
    EXPECT_TRUE(graphic.contains(QStringLiteral("Liberation Mono")));
    EXPECT_EQ(combo(page_setup_control::graph_font)->currentText().toStdString(), "Liberation Sans");

    // Sizes under 10 carry a leading space, so all twelve read as two-character texts; the report
    // size is 10 though only the graph size was set, so that value comes from the reset page
    // setup.
    EXPECT_EQ(items(page_setup_control::report_size).join('|').toStdString(), " 6| 7| 8| 9|10|11|12|14|16|18|20|24");
    EXPECT_EQ(page.get_text(page_setup_control::report_size), "10");
    EXPECT_EQ(page.get_text(page_setup_control::graph_size), "12");
}

TEST_F(PageSetupFontsTest, AFontThatIsNotInstalledStillShowsAsTheFieldsText)
{
    // The start values name the host's faces, which are not installed here under their own names.
    setupfonts(page, 136, platform::DialogEvent::dialog_init);
    // Courier New and Arial come from the reset page setup's start values; get_text returns them
    // even though the lists hold other family names.
    EXPECT_EQ(page.get_text(page_setup_control::report_font), "Courier New");
    EXPECT_EQ(page.get_text(page_setup_control::graph_font), "Arial");
    EXPECT_EQ(page.get_text(page_setup_control::report_size), "10");
}

TEST_F(PageSetupFontsTest, OpeningAgainRebuildsTheLists)
{
    // A second init must rebuild rather than append: the family count matches the first pass and
    // the size list stays at its twelve entries.
    setupfonts(page, 136, platform::DialogEvent::dialog_init);
    const int families = combo(page_setup_control::graph_font)->count();
    setupfonts(page, 136, platform::DialogEvent::dialog_init);
    EXPECT_EQ(combo(page_setup_control::graph_font)->count(), families);
    EXPECT_EQ(combo(page_setup_control::report_size)->count(), 12);
}

TEST_F(PageSetupFontsTest, OtherEventsDoNothing)
{
    // Any event but dialog_init leaves the combo boxes as the template made them, with no items.
    setupfonts(page, 136, platform::DialogEvent::dialog_destroy);
    EXPECT_EQ(combo(page_setup_control::graph_font)->count(), 0);
}

} // namespace
} // namespace vantrel
