// A value the user did not type over keeps its precision: the page and the component dialogs
// show rounded values, but F5, Save as and OK work on the values behind the fields.

#include "shell/shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/parameter_file_commands.h"
#include "shell/parameter_page.h"
#include "simulation/dataset_table.h"
#include "simulation/save_parameter_file.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

namespace vantrel::shell::testing {
namespace {

using ::vantrel::testing::read_bytes;
using ::vantrel::testing::write_bytes;
using platform::DialogRecord;

// Every value with more decimals than its field shows (the writer's own layouts keep four
// decimals, so the intensities hold no more); the resolution intensities show as 33.333 each and
// so would not add up to 100 %.
constexpr std::string_view many_decimals = "SIMULATION PARAMETERS: Decimals\r\n"
                                           "NCHAN  256\r\n"
                                           "AREA   12345.678\r\n"
                                           "BACKGR 1.23456789\r\n"
                                           "T0     123.456789\r\n"
                                           "CHATIM 0.00625\r\n"
                                           "KG     3\r\n"
                                           "FWHM   0.2345678 0.3456789 0.1234567\r\n"
                                           "OMEGA  33.3333 33.3333 33.3334\r\n"
                                           "DP0    0.0123456 -0.0123456 0.\r\n"
                                           "K0     3\r\n"
                                           "TA     0.1234567 0.3456789 1.2345678\r\n"
                                           "SIGMA  0. 0. 0.\r\n"
                                           "RINT   33.3333 33.3333 33.3334\r\n"
                                           "IX     12345\r\n"
                                           "NSPEC  1\r\n"
                                           "NEXTNR 1\r\n";

class UntouchedValuesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        close_component_dialogs_at_once();
        write_bytes(path("decimals.sim"), many_decimals);
        open_parameter_file(path("decimals.sim"));
        ASSERT_EQ(messages_.texts(), std::vector<std::string>{});
        ASSERT_EQ(text(1025), "0.0063");
        loaded_ = dataset_table();
        t0_ = current_dataset().t0;
        // What the writer gives for the set as it was loaded.
        ASSERT_TRUE(save_parameter_file(path("reference.sim")));
    }
    std::string path(std::string_view name) { return folder_.file(name); }
    // The focus wandering over the page's fields without a key typed.
    void tab_around()
    {
        for (int id : {1327, 1207, 1009, 1010, 1025, 1008})
            leave(id);
    }
    void expect_loaded_values()
    {
        const DatasetTable& table = dataset_table();
        EXPECT_EQ(table.area_t[0], loaded_.area_t[0]);
        EXPECT_EQ(table.backgr_t[0], loaded_.backgr_t[0]);
        EXPECT_EQ(table.chatim_t[0], loaded_.chatim_t[0]);
        EXPECT_EQ(current_dataset().t0, t0_);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(table.fwhm_t[0][i], loaded_.fwhm_t[0][i]) << i;
            EXPECT_EQ(table.omega_t[0][i], loaded_.omega_t[0][i]) << i;
            EXPECT_EQ(table.shift_t[0][i], loaded_.shift_t[0][i]) << i;
            EXPECT_EQ(table.tau_t[0][i], loaded_.tau_t[0][i]) << i;
            EXPECT_EQ(table.rint_t[0][i], loaded_.rint_t[0][i]) << i;
        }
    }

    DatasetTable loaded_;
    double t0_ = 0.0;
};

TEST_F(UntouchedValuesTest, SaveAsWritesTheLoadedValues)
{
    tab_around();
    files_.answer(path("saved.sim"));
    command(CMD_SAVE_AS);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(read_bytes(path("saved.sim")), read_bytes(path("reference.sim")));
}

TEST_F(UntouchedValuesTest, F5SimulatesTheLoadedValues)
{
    tab_around();
    command(CMD_SIMULATE);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    const std::string report = read_bytes(path("decimals.out"));
    // The report's values in F10.5, from the file's values (the page shows 0.0063, 1.2346, ...).
    for (const char* shown : {"Time scale (ns/ch):         0.00625", "Time-zero channel:        123.45679",
                              "Background:                 1.23457", "0.01235  -0.01235", "0.12346   0.34568",
                              "33.33330  33.33330  33.33340"})
        EXPECT_NE(report.find(shown), std::string::npos) << shown << "\n" << report;
    expect_loaded_values();
}

TEST_F(UntouchedValuesTest, ATypedFieldIsReadFromItsTextAndTheOthersKeepTheirValues)
{
    type(1025, "0.0071");
    type_and_leave(1009, "2.5");
    EXPECT_EQ(current_dataset().chatim, static_cast<double>(0.0071f));
    EXPECT_EQ(current_dataset().backgr, 2.5);
    EXPECT_EQ(current_dataset().area, static_cast<double>(loaded_.area_t[0]));
    EXPECT_EQ(current_dataset().t0, t0_);
}

// What a user may do to a field that ends with the very text the page wrote into it.
struct EditBackCase {
    const char* name;
    std::function<void(QLineEdit&)> edit;
};

void PrintTo(const EditBackCase& c, std::ostream* os) { *os << c.name; }

void select_all_and(QLineEdit& edit, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    edit.selectAll();
    QTest::keyClick(&edit, key, modifiers);
}

const EditBackCase edits_back[] = {
    {"Typed", [](QLineEdit& e) { select_all_and(e, Qt::Key_Delete), QTest::keyClicks(&e, "0.0063"); }},
    {"Pasted",
     [](QLineEdit& e) {
         QApplication::clipboard()->setText("0.0063");
         select_all_and(e, Qt::Key_V, Qt::ControlModifier);
     }},
    {"CutAndPastedBack",
     [](QLineEdit& e) {
         select_all_and(e, Qt::Key_X, Qt::ControlModifier);
         QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
     }},
    {"DeletedAndUndone",
     [](QLineEdit& e) {
         select_all_and(e, Qt::Key_Delete);
         QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
     }},
};

class EditedBackTest : public UntouchedValuesTest, public ::testing::WithParamInterface<EditBackCase> {};

// The time scale 0.00625 shows as 0.0063; a user who puts 0.0063 there means 0.0063.
TEST_P(EditedBackTest, TheTimeScaleIsReadFromTheText)
{
    auto* edit = qobject_cast<QLineEdit*>(page().control(1025));
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::MouseFocusReason);
    GetParam().edit(*edit);
    ASSERT_EQ(text(1025), "0.0063");

    files_.answer(path("saved.sim"));
    QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    const std::string saved = read_bytes(path("saved.sim"));
    EXPECT_NE(saved.find("6.3000E-03"), std::string::npos) << saved;
    EXPECT_EQ(dataset_table().chatim_t[0], 0.0063f);
    EXPECT_EQ(dataset_table().backgr_t[0], loaded_.backgr_t[0]) << "a field not edited keeps its value";
}

INSTANTIATE_TEST_SUITE_P(Edits, EditedBackTest, ::testing::ValuesIn(edits_back),
                         [](const auto& info) { return std::string(info.param.name); });

// The time scale the check puts in place of one that is not above 0 is the value that reaches
// the dataset, though a loaded value of 0.02001 showed as the same text.
TEST_F(UntouchedValuesTest, TheCorrectedTimeScaleReachesTheDataset)
{
    std::string file(many_decimals);
    const std::size_t line = file.find("CHATIM");
    file.replace(line, file.find("\r\n", line) - line, "CHATIM 0.02001");
    write_bytes(path("corrected.sim"), file);
    open_parameter_file(path("corrected.sim"));
    ASSERT_EQ(text(1025), "0.0200");

    type(1025, "0");
    command(CMD_SAVE_AS);
    const std::vector<std::string> refused{"Time scale must be > 0.0"};
    EXPECT_EQ(messages_.texts(), refused);
    EXPECT_EQ(text(1025), "0.0200");
    files_.answer(path("saved.sim"));
    command(CMD_SAVE_AS);
    EXPECT_EQ(messages_.texts(), refused);
    EXPECT_EQ(dataset_table().chatim_t[0], 0.02f);
}

class UntouchedDialogTest : public UntouchedValuesTest {
protected:
    // Opens a dialog with the page's button, lets the user act and presses OK; the dialog must
    // close.
    void ok_after(DialogRecord& dialog, int button, const std::function<void(DialogRecord&)>& user)
    {
        bool still_open = false;
        dialog.set_modal_hook([&](DialogRecord& shown) {
            QApplication::setActiveWindow(shown.window());
            user(shown);
            shown.activate(1);
            still_open = shown.is_shown();
            if (still_open)
                shown.exit(2);
        });
        click(button);
        EXPECT_FALSE(still_open) << "OK did not close the dialog";
    }
    // OK without a key typed, the focus passing through every field as Tab would move it.
    void ok_untouched(DialogRecord& dialog, int button)
    {
        ok_after(dialog, button, [this](DialogRecord& shown) {
            for (int id : focus_order_)
                shown.control(id)->setFocus(Qt::TabFocusReason);
        });
    }
    std::vector<int> focus_order_;
};

TEST_F(UntouchedDialogTest, OkOnTheResolutionDialogKeepsEveryValue)
{
    focus_order_ = {1156, 1164, 1139, 1157, 1165, 1140, 1158, 1166, 1141};
    ok_untouched(platform::dialog_records().resolution, CMD_CHANGE_RESOLUTION);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    expect_loaded_values();
}

TEST_F(UntouchedDialogTest, OkOnTheLifetimeDialogKeepsEveryValue)
{
    focus_order_ = {1108, 1399, 1131, 1109, 1400, 1132, 1110, 1401, 1133};
    ok_untouched(platform::dialog_records().lifetimes, CMD_CHANGE_LIFETIMES);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    expect_loaded_values();
    command(CMD_SIMULATE);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// A field typed over and then typed back to the text the dialog wrote is read from that text.
struct DialogEditBackCase {
    const char* name;
    int button;
    int field;
    const char* shown;
};

TEST_F(UntouchedDialogTest, AFieldTypedBackToItsTextIsReadFromIt)
{
    const DialogEditBackCase cases[] = {
        {"lifetime 1", CMD_CHANGE_LIFETIMES, 1108, "0.1235"},
        {"FWHM 1", CMD_CHANGE_RESOLUTION, 1156, "0.23457"},
    };
    for (const DialogEditBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRecord& dialog = c.button == CMD_CHANGE_LIFETIMES ? platform::dialog_records().lifetimes
                                                                : platform::dialog_records().resolution;
        ok_after(dialog, c.button, [&c](DialogRecord& shown) {
            ASSERT_EQ(shown.get_text(c.field).value_or("?"), c.shown);
            type_into(shown, c.field, "0.2");
            type_into(shown, c.field, c.shown);
        });
        EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    }
    EXPECT_EQ(dataset_table().tau_t[0][0], 0.1235f);
    EXPECT_EQ(dataset_table().fwhm_t[0][0], 0.23457f);
    EXPECT_EQ(dataset_table().tau_t[0][1], loaded_.tau_t[0][1]) << "a field not edited keeps its value";
    EXPECT_EQ(dataset_table().fwhm_t[0][1], loaded_.fwhm_t[0][1]);
}

} // namespace
} // namespace vantrel::shell::testing
