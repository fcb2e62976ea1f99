// The lifetime and resolution dialogs, opened by the page's "Change" buttons and driven as a user
// drives them: typing, clicking into fields, OK and Cancel.

#include "shell/shell_fixture.h"

#include "shell/change_state.h"
#include "shell/command_ids.h"
#include "shell/component_dialogs.h"
#include "shell/parameter_page.h"
#include "simulation/dataset_table.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace vantrel::shell::testing {
namespace {

using platform::DialogRecord;

// Drives the lifetime and resolution dialogs through their modal hook, with the user's actions run
// while the dialog is up. It also gives helpers for typing, focusing, OK and turning a count.
class ComponentDialogTest : public ShellTest {
protected:
    DialogRecord& lifetimes() { return platform::dialog_records().lifetimes; }
    DialogRecord& resolution() { return platform::dialog_records().resolution; }

    // Opens the dialog with the page's button and lets the user act on it; the dialog must be
    // closed when the user is done, else the test closes it with Cancel and fails.
    void run(DialogRecord& dialog, int button, std::function<void(DialogRecord&)> user)
    {
        bool still_open = false;
        // The hook runs when the dialog goes modal inside click(button), so still_open is set
        // before click returns. Making the window active lets the typed keys and focus changes
        // reach its controls.
        dialog.set_modal_hook([&](DialogRecord& shown) {
            QApplication::setActiveWindow(shown.window());
            user(shown);
            still_open = shown.is_shown();
            if (still_open)
                shown.exit(2);
        });
        click(button);
        EXPECT_FALSE(still_open) << "the dialog was still open";
    }
    static void enter(DialogRecord& d, int id, std::string_view value) { type_into(d, id, value); }
    static void focus(DialogRecord& d, int id) { d.control(id)->setFocus(Qt::MouseFocusReason); }
    // Control 1 is the OK button, pressed with a mouse click. Test AnUnreadableFieldAtOk uses
    // Return instead, to press OK without leaving the field.
    static void ok(DialogRecord& d) { QTest::mouseClick(d.control(1), Qt::LeftButton); }
    static void set_count(DialogRecord& d, int id, int count) { turn_up_down(d, id, count); }
    // A field with no text reads as "?", so the comparison fails visibly rather than matching an
    // empty string.
    std::string field(DialogRecord& d, int id) { return d.get_text(id).value_or("?"); }

    // Two lifetime components, 0.2 and 0.4 ns, 60 % and 40 %.
    void two_lifetimes()
    {
        CurrentDataset& c = current_dataset();
        // store_dataset(1) copies these working values into row 1 of the table, and
        // show_vantrelparameters puts them on the page. Clearing lchanged afterwards lets the
        // tests see whether the dialog itself marks the set changed.
        c.nlife = 2;
        c.tau = {0.2, 0.4, 0, 0, 0, 0, 0, 0};
        c.rint = {60, 40, 0, 0, 0, 0, 0, 0};
        store_dataset(1);
        show_vantrelparameters();
        change_state().lchanged = false;
    }
};

TEST_F(ComponentDialogTest, OkStoresTheLifetimesInTheDatasetAndOnThePage)
{
    two_lifetimes();
    run(lifetimes(), CMD_CHANGE_LIFETIMES, [](DialogRecord& d) {
        // Fields 1108, 1109 and 1110 hold the first, second and third lifetimes, shown with four
        // decimals. With two components, the third field is disabled.
        EXPECT_EQ(d.get_text(1108), "0.2000");
        EXPECT_EQ(d.get_text(1041), "2");
        EXPECT_FALSE(d.get_logical(1110, platform::Select::enabled).value_or(true));
        enter(d, 1109, "0.35");
        // A nonzero value in 1400 (the second component's width, as 1399 is the first's) makes the
        // dataset lognormal and enables that field on the page.
        enter(d, 1400, "0.02");
        ok(d);
    });
    // The table keeps floats, hence 0.35f.
    EXPECT_EQ(dataset_table().tau_t[0][1], 0.35f);
    EXPECT_TRUE(current_dataset().lognormal);
    EXPECT_EQ(text(1109), "0.3500");
    EXPECT_EQ(text(1400), "0.0200");
    EXPECT_TRUE(enabled(1400));
    EXPECT_TRUE(change_state().lchanged);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(ComponentDialogTest, TwoIdenticalLifetimesAreRefused)
{
    run(lifetimes(), CMD_CHANGE_LIFETIMES, [](DialogRecord& d) {
        // Turns the count control 1087 to three components, which enables the third lifetime and
        // intensity fields.
        set_count(d, 1087, 3);
        enter(d, 1108, "0.2");
        enter(d, 1109, "0.2");
        enter(d, 1110, "0.4");
        enter(d, 1131, "50");
        enter(d, 1132, "30");
        enter(d, 1133, "20");
        ok(d);
        // The refusal leaves the dialog open. Cancelling then leaves the count at 1, the fixture's
        // default without two_lifetimes.
        EXPECT_TRUE(d.is_shown());
        d.activate(2);
    });
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Two identical Lifetimes are not allowed"});
    EXPECT_EQ(current_dataset().nlife, 1);
    EXPECT_EQ(dataset_table().nlife_t[0], 1);
}

TEST_F(ComponentDialogTest, TheFieldClickedIntoTakesUpTheMissingIntensity)
{
    two_lifetimes();
    run(lifetimes(), CMD_CHANGE_LIFETIMES, [this](DialogRecord& d) {
        enter(d, 1131, "50");
        enter(d, 1132, "30");
        ok(d);
        EXPECT_TRUE(d.is_shown());
        // The intensities 50 and 30 sum to 80, so OK is refused. Focusing field 1132 fills it with
        // 100 − 50 = 50, which the second OK accepts.
        focus(d, 1132);
        EXPECT_EQ(field(d, 1132), "50.0000");
        ok(d);
    });
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Sum is not 100% - click on value to change"});
    EXPECT_EQ(dataset_table().rint_t[0][0], 50.0f);
    EXPECT_EQ(dataset_table().rint_t[0][1], 50.0f);
}

TEST_F(ComponentDialogTest, OneComponentIsSetTo100PercentWithoutAMessage)
{
    run(lifetimes(), CMD_CHANGE_LIFETIMES, [this](DialogRecord& d) {
        enter(d, 1131, "40");
        ok(d);
        EXPECT_TRUE(d.is_shown());
        // With one component, a 40 is replaced by 100 at the first OK, which is refused without a
        // message. The second OK accepts it.
        EXPECT_EQ(field(d, 1131), "100.000");
        ok(d);
    });
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(current_dataset().rint[0], 100.0);
}

TEST_F(ComponentDialogTest, CancelAfterAFailedOkKeepsTheCount)
{
    two_lifetimes();
    run(lifetimes(), CMD_CHANGE_LIFETIMES, [](DialogRecord& d) {
        set_count(d, 1087, 3);
        // The third intensity makes 60 + 40 + 10 = 110, so OK is refused. Cancelling afterwards
        // keeps the count at 2 and the set unmarked.
        enter(d, 1110, "1.5");
        enter(d, 1133, "10");
        ok(d);
        d.activate(2);
    });
    EXPECT_EQ(current_dataset().nlife, 2);
    EXPECT_EQ(dataset_table().nlife_t[0], 2);
    EXPECT_FALSE(change_state().lchanged);
}

TEST_F(ComponentDialogTest, BadLifetimesAndWidthsAreReplaced)
{
    two_lifetimes();
    run(lifetimes(), CMD_CHANGE_LIFETIMES, [this](DialogRecord& d) {
        // A negative lifetime is replaced by 0.5 with no message, and OK is refused. A negative
        // width at the next OK is set to 0 with a message, and OK accepts it. With no width left,
        // the dataset is no longer lognormal.
        enter(d, 1108, "-1");
        ok(d);
        EXPECT_TRUE(d.is_shown());
        EXPECT_EQ(field(d, 1108), "0.5");
        enter(d, 1399, "-0.1");
        ok(d);
    });
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Negative sigma-value is set to 0 (no sigma)"});
    EXPECT_EQ(current_dataset().tau[0], 0.5);
    EXPECT_EQ(current_dataset().sigma[0], 0.0);
    EXPECT_FALSE(current_dataset().lognormal);
}

TEST_F(ComponentDialogTest, AnUnreadableFieldAtOkGetsItsValueBackAndOkIsRefused)
{
    two_lifetimes();
    run(lifetimes(), CMD_CHANGE_LIFETIMES, [this](DialogRecord& d) {
        enter(d, 1109, "0.4x");
        // Return presses OK while the focus is still in the field. The unreadable text gets the
        // dataset's value back, and OK is refused.
        QTest::keyClick(d.control(1109), Qt::Key_Return);   // OK without leaving the field
        EXPECT_TRUE(d.is_shown());
        EXPECT_EQ(field(d, 1109), "0.4000");
        ok(d);
    });
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Data syntax error reading: \"0.4x\""});
    // The value is stored as a float and read back as a double: 0.4000000059604645 is 0.4f
    // widened.
    EXPECT_EQ(current_dataset().tau[1], 0.4000000059604645);
}

TEST_F(ComponentDialogTest, AFaultOfAnEarlierOpeningDoesNotSteerTheNextOne)
{
    two_lifetimes();
    run(lifetimes(), CMD_CHANGE_LIFETIMES, [](DialogRecord& d) {
        enter(d, 1131, "50");
        enter(d, 1132, "30");
        // Intensities of 50 and 30 miss 100, and the dialog is then cancelled. The dataset keeps
        // 60 and 40.
        ok(d);   // the sum misses 100 %
        d.activate(2);
    });
    messages_.clear();
    run(lifetimes(), CMD_CHANGE_LIFETIMES, [this](DialogRecord& d) {
        // The intensities of the fresh opening already sum to 100, so focusing 1132 does not
        // refill it from the earlier fault.
        focus(d, 1132);
        EXPECT_EQ(field(d, 1132), "40.0000") << "the clicked field keeps the dataset's value";
        ok(d);
    });
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(ComponentDialogTest, ResolutionFreshColumnsGetTextsThatRead)
{
    run(resolution(), CMD_CHANGE_RESOLUTION, [this](DialogRecord& d) {
        // The fields of the second column are emptied before the count is raised to 2. Raising the
        // count gives them readable zero texts and enables the column. Cancelling keeps ngauss at
        // 1.
        d.set_text(1157, "");
        d.set_text(1165, "");
        d.set_text(1140, "");
        set_count(d, 1154, 2);
        EXPECT_EQ(field(d, 1157), "0.0000");
        EXPECT_EQ(field(d, 1165), "0.000");
        EXPECT_EQ(field(d, 1140), "0.0000");
        EXPECT_TRUE(d.get_logical(1157, platform::Select::enabled).value_or(false));
        d.activate(2);
    });
    EXPECT_EQ(current_dataset().ngauss, 1);
}

TEST_F(ComponentDialogTest, ANegativeWidthConfirmedAtOnceBecomesPoint2)
{
    run(resolution(), CMD_CHANGE_RESOLUTION, [](DialogRecord& d) {
        enter(d, 1156, "-0.3");
        // Return with a negative width in 1156 accepts the dialog at once. The width becomes 0.2,
        // stored as a float, and no message is shown.
        QTest::keyClick(d.control(1156), Qt::Key_Return);
    });
    EXPECT_EQ(current_dataset().fwhm[0], static_cast<double>(0.2f));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

TEST_F(ComponentDialogTest, LeavingAWidthFieldCorrectsIt)
{
    run(resolution(), CMD_CHANGE_RESOLUTION, [this](DialogRecord& d) {
        enter(d, 1156, "-0.3");
        // Leaving the field with −0.3 turns it into 0.0000 without a message, unlike the 0.2 given
        // by Return in the test above. Leaving it with "12x" reports the syntax error and restores
        // the dataset's 0.01000.
        focus(d, 1164);
        EXPECT_EQ(field(d, 1156), "0.0000");
        enter(d, 1156, "12x");
        focus(d, 1164);
        EXPECT_EQ(field(d, 1156), "0.01000") << "the dataset's width";
        d.activate(2);
    });
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Data syntax error reading: \"12x\""});
}

TEST_F(ComponentDialogTest, ResolutionIntensitiesAddUpToAHundred)
{
    run(resolution(), CMD_CHANGE_RESOLUTION, [this](DialogRecord& d) {
        set_count(d, 1154, 2);
        enter(d, 1157, "0.25");
        // The intensities 70 and 20 sum to 90. Focusing 1165 fills it with 30.000, and after OK
        // the page's field 1165 shows the same value.
        enter(d, 1164, "70");
        enter(d, 1165, "20");
        ok(d);
        EXPECT_TRUE(d.is_shown());
        focus(d, 1165);
        EXPECT_EQ(field(d, 1165), "30.000");
        ok(d);
    });
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Sum is not 100% - click on value to change"});
    EXPECT_EQ(current_dataset().ngauss, 2);
    EXPECT_EQ(current_dataset().omega[1], 30.0);
    EXPECT_EQ(text(1165), "30.000");
}

} // namespace
} // namespace vantrel::shell::testing
