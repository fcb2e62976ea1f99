/*
 * Checks the message box routines against ScriptedMessages, which records each box shown while it
 * exists. It hands back the answers queued with answer(), or the default button once the queue is
 * empty. A table fixes the title, buttons, default answer, icon, owner and style each routine
 * passes. Other tests cover trimmed text, how answers map to results, the results when no
 * ScriptedMessages exists, the shared error flag and the two query dialogs.
 */
#include <gtest/gtest.h>

#include "common/messages.h"
#include "support/scripted_messages.h"

namespace vantrel {
namespace {

using testing::ScriptedMessages;

// One routine's expected box; style is compared as the whole number the routine passes.
struct BoxCase {
    const char* name;
    void (*call)(std::string_view);
    const char* title;
    BoxButtons buttons;
    int default_answer;
    BoxIcon icon;
    BoxOwner owner;
    int style;
};

const BoxCase box_cases[] = {
    {"warn", warn, "Vantrel Message", BoxButtons::ok, box_answer::ok, BoxIcon::exclamation, BoxOwner::none, 8240},
    {"tell", tell, "Vantrel Information", BoxButtons::ok, box_answer::ok, BoxIcon::information, BoxOwner::none, 64},
    {"errors", errors, "Vantrel Error", BoxButtons::ok_cancel, box_answer::ok, BoxIcon::exclamation, BoxOwner::none, 49},
    {"stop", stop_box, "Vantrel Error - TRAPPING", BoxButtons::ok, box_answer::ok, BoxIcon::exclamation,
     BoxOwner::none, 48},
    {"ask_yn", [](std::string_view t) { ask_yn(t); }, "Vantrel Query:", BoxButtons::yes_no, box_answer::yes,
     BoxIcon::question, BoxOwner::main_window, 8228},
    {"ask_ny", [](std::string_view t) { ask_ny(t); }, "Vantrel Query:", BoxButtons::yes_no, box_answer::no,
     BoxIcon::question, BoxOwner::main_window, 8484},
    {"ask_ync", [](std::string_view t) { ask_ync(t); }, "Vantrel Query:", BoxButtons::yes_no_cancel,
     box_answer::yes, BoxIcon::question, BoxOwner::none, 8227},
    {"iask_ync", [](std::string_view t) { iask_ync(t); }, "Vantrel Query:", BoxButtons::yes_no_cancel,
     box_answer::yes, BoxIcon::question, BoxOwner::main_window, 8227},
    {"warnc", [](std::string_view t) { warnc(t); }, "Vantrel Message:", BoxButtons::ok_cancel, box_answer::ok,
     BoxIcon::exclamation, BoxOwner::main_window, 8241},
};

TEST(MessageBoxes, EachRoutineShowsItsTitleButtonsDefaultIconAndOwner)
{
    for (const auto& c : box_cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages boxes;
        // The box must receive the text without its trailing blanks.
        c.call("Some text   ");
        ASSERT_EQ(boxes.shown().size(), 1u);
        const auto& shown = boxes.shown().front().request;
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.text, "Some text");
        EXPECT_EQ(shown.buttons, c.buttons);
        EXPECT_EQ(shown.default_answer, c.default_answer);
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.owner, c.owner);
        EXPECT_EQ(shown.style, c.style);
    }
}

TEST(MessageBoxes, TrailingBlanksAreDroppedAndABlankTextShowsEmpty)
{
    ScriptedMessages boxes;
    // Only trailing blanks go: the CR between the lines stays, and an all-blank text becomes
    // empty.
    warn(std::string("Line one\rLine two") + std::string(200, ' '));
    warn(std::string(30, ' '));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Line one\rLine two", ""}));
}

TEST(MessageBoxes, AnswersMapToTheRoutinesResults)
{
    ScriptedMessages boxes;
    boxes.answer(box_answer::yes);
    boxes.answer(box_answer::no);
    boxes.answer(box_answer::cancel);
    boxes.answer(box_answer::failed);
    EXPECT_EQ(ask_ync("q"), 'Y');
    EXPECT_EQ(ask_ync("q"), 'N');
    EXPECT_EQ(ask_ync("q"), 'C');
    // A failed box counts as Cancel for ask_ync.
    EXPECT_EQ(ask_ync("q"), 'C');

    boxes.answer(box_answer::yes);
    boxes.answer(box_answer::no);
    boxes.answer(box_answer::failed);
    EXPECT_TRUE(ask_ny("q"));
    EXPECT_FALSE(ask_ny("q"));
    // ask_yn gets the failed answer and returns false, as No would.
    EXPECT_FALSE(ask_yn("q"));

    boxes.answer(box_answer::cancel);
    boxes.answer(box_answer::ok);
    EXPECT_TRUE(warnc("q"));
    // warnc is true on Cancel and false on OK.
    EXPECT_FALSE(warnc("q"));

    boxes.answer(box_answer::failed);
    // A failed iask_ync gives 0, not one of its letters.
    EXPECT_EQ(iask_ync("q"), 0);
}

TEST(MessageBoxes, EnterAnswersTheDefaultButton)
{
    ScriptedMessages boxes;   // an empty queue answers the default button, as Enter does
    // ask_ny defaults to No and ask_yn to Yes, as the table's default_answer column says.
    EXPECT_FALSE(ask_ny("Go on?"));
    EXPECT_TRUE(ask_yn("Go on?"));
}

TEST(MessageBoxes, WithoutAHostEveryBoxFailsQuietly)
{
    // No ScriptedMessages exists here, so no box is shown: each query returns its negative result
    // and warn returns without one.
    EXPECT_EQ(ask_ync("q"), 'C');
    EXPECT_FALSE(ask_yn("q"));
    EXPECT_FALSE(ask_ny("q"));
    EXPECT_EQ(ask_append_replace("q"), -1);
    EXPECT_EQ(ask_ok_all("q"), -1);
    warn("nothing to show it");
}

TEST(MessageBoxes, ErrorsAndStopSetTheErrorFlag)
{
    ScriptedMessages boxes;
    // The error flag is shared state: it is cleared before the checks and again at the end, so the
    // next test starts clear.
    reset_message_state();
    warn("w");
    EXPECT_FALSE(message_state().error_flag);
    errors("e");
    EXPECT_TRUE(message_state().error_flag);
    reset_message_state();
    stop_box("s");
    EXPECT_TRUE(message_state().error_flag);
    reset_message_state();
}

TEST(QueryDialogs, RunTheirDialogWithTheTextAndReturnItsResult)
{
    ScriptedMessages boxes;
    boxes.answer(append_answer::new_file);
    // A query dialog's answer is a plain int, and any value passes through unchanged.
    boxes.answer(1004);
    EXPECT_EQ(ask_append_replace("File exists   "), append_answer::new_file);
    EXPECT_EQ(ask_ok_all("All?"), 1004);
    ASSERT_EQ(boxes.shown().size(), 2u);
    // Query dialogs are marked apart from boxes and carry their kind in the style field.
    EXPECT_TRUE(boxes.shown()[0].query_dialog);
    EXPECT_EQ(boxes.shown()[0].request.style, query_dialog::append);
    EXPECT_EQ(boxes.shown()[0].request.text, "File exists");
    EXPECT_EQ(boxes.shown()[1].request.style, query_dialog::ok_all);
}

} // namespace
} // namespace vantrel
