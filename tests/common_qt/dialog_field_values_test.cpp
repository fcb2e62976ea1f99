/*
 * Checks that numbers are written into and read back from the edit fields of a loaded dialog
 * record, and that the main dialog's check box is read through flag. The fixture loads the
 * page-setup template into the shared page_setup record, and its destructor resets the shared
 * records for the next test.
 */
#include "common/qt/dialog_field_values.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>

#include "platform/dialog_records.h"
#include "resources/dialog_templates.h"
#include "support/scripted_messages.h"

namespace vantrel {
namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

// A minimal main dialog with one check box, 1339, which the flag test reads.
constexpr std::array flag_controls{
    ControlTemplate{1339, ControlKind::check_box, "True random", 7, 7, 80, 10},
};
const DialogTemplate flag_dialog{170, platform::DialogKind::dialog, "Main", 100, 40, flag_controls};

class DialogFieldValuesTest : public ::testing::Test {
protected:
    DialogFieldValuesTest() { EXPECT_TRUE(page.load(resources::page_setup_template)); }
    ~DialogFieldValuesTest() override { platform::reset_dialog_records(); }

    QLineEdit* edit(int id) const { return qobject_cast<QLineEdit*>(page.control(id)); }

    platform::DialogRecord& page = platform::dialog_records().page_setup;
    testing::ScriptedMessages messages;
};

TEST_F(DialogFieldValuesTest, NumbersReachTheEditFieldsAndComeBack)
{
    ASSERT_NE(edit(1030), nullptr);
    // The value is formatted with the given format and stored without its leading blanks.
    EXPECT_TRUE(dlgsetreal(page, 1030, "(f10.1)", 2.0f));
    EXPECT_EQ(edit(1030)->text().toStdString(), "2.0");
    dlgsetivalue(page, 1032, -12);
    EXPECT_EQ(edit(1032)->text().toStdString(), "-12");

    // Blanks around the number and an exponent are accepted, so " 2.5e1 " reads as 25.
    edit(1031)->setText(QStringLiteral(" 2.5e1 "));
    float margin = 0.0f;
    EXPECT_TRUE(dlggetreal(page, 1031, margin));
    EXPECT_EQ(margin, 25.0f);
    std::int32_t count = 0;
    EXPECT_TRUE(dlggetivalue(page, 1032, count));
    EXPECT_EQ(count, -12);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DialogFieldValuesTest, DecimalCommaIsRefusedWithTheSyntaxWarning)
{
    edit(1033)->setText(QStringLiteral("1,5"));
    float margin = 2.0f;
    // A decimal comma fails the read, leaves the value unchanged and shows one syntax warning that
    // quotes the text.
    EXPECT_FALSE(dlggetreal(page, 1033, margin));
    EXPECT_EQ(margin, 2.0f);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data syntax error reading: \"1,5\""});

    // The correcting read also fails, but it writes the default 2.0 back into the field using the
    // given format.
    EXPECT_FALSE(dlggetreal_corr(page, 1033, margin, "(f10.2)", 2.0f));
    EXPECT_EQ(edit(1033)->text().toStdString(), "2.00");
}

TEST_F(DialogFieldValuesTest, UnknownControlFails)
{
    std::int32_t value = 5;
    // An id the dialog lacks returns false and leaves the value untouched.
    EXPECT_FALSE(dlggetivalue(page, 4242, value));
    EXPECT_EQ(value, 5);
}

TEST(Flag, ReadsTheCheckBoxOfTheMainDialog)
{
    platform::DialogRecord& main = platform::dialog_records().main;
    ASSERT_TRUE(main.load(flag_dialog));
    // An unchecked box, an unknown id, and a record that has been reset all read as false.
    EXPECT_FALSE(flag(1339));
    main.set_logical(1339, true);
    EXPECT_TRUE(flag(1339));
    EXPECT_FALSE(flag(4242));
    platform::reset_dialog_records();
    EXPECT_FALSE(flag(1339));
}

} // namespace
} // namespace vantrel
