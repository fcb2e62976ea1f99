/*
 * Tests looking up a keyboard accelerator table by name and matching a key with its modifiers
 * against it. It also tests an application-wide event filter that sends matched key presses to a
 * callback instead of the focused widget. Each case gives a key, its modifiers and the expected
 * command. The filter fixture installs the filter on the application and shows a window whose line
 * edit has focus. It records every KeyMessage the callback receives.
 */
#include "platform/accelerators.h"

#include "resources/dialog_templates.h"
#include "support/case_names.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace vantrel::platform {
namespace {

struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    int command;   // 0: no entry
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << QKeySequence(QKeyCombination(c.modifiers, Qt::Key(c.key))).toString().toStdString();
}

class AcceleratorMatchTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AcceleratorMatchTest, MatchesKeyAndModifiersExactly)
{
    const AcceleratorTable* table = resources::accelerator_table("ACCELERATORS");
    ASSERT_NE(table, nullptr);
    const auto entry = match_accelerator(*table, GetParam().key, GetParam().modifiers);
    // A missing entry is compared as command 0, so one check covers hits and misses.
    EXPECT_EQ(entry ? entry->command : 0, GetParam().command);
}

// Modifiers must match exactly, so Ctrl+Shift+C misses although Ctrl+C hits; the keypad flag is
// not counted, so F5 from the keypad still gives F5's command.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceleratorMatchTest,
    ::testing::Values(KeyCase{Qt::Key_C, Qt::ControlModifier, 30045}, KeyCase{Qt::Key_F, Qt::ControlModifier, 1198},
                      KeyCase{Qt::Key_P, Qt::ControlModifier, 30006}, KeyCase{Qt::Key_S, Qt::ControlModifier, 30010},
                      KeyCase{Qt::Key_S, Qt::AltModifier, 30010}, KeyCase{Qt::Key_End, Qt::ControlModifier, 30040},
                      KeyCase{Qt::Key_F3, Qt::NoModifier, 30044}, KeyCase{Qt::Key_F3, Qt::ShiftModifier, 30030},
                      KeyCase{Qt::Key_F5, Qt::NoModifier, 30053}, KeyCase{Qt::Key_Home, Qt::ControlModifier, 30038},
                      KeyCase{Qt::Key_C, Qt::NoModifier, 0}, KeyCase{Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 0},
                      KeyCase{Qt::Key_F5, Qt::ControlModifier, 0}, KeyCase{Qt::Key_Home, Qt::NoModifier, 0},
                      KeyCase{Qt::Key_F5, Qt::KeypadModifier, 30053}),
    vantrel::testing::PrintedCases{});

TEST(AcceleratorTable, OnlyTheOneName)
{
    EXPECT_EQ(resources::accelerator_table("OTHER"), nullptr);
}

class MessageLoopFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        filter = std::make_unique<MessageLoopFilter>(*resources::accelerator_table("ACCELERATORS"),
                                                     [this](const KeyMessage& m) { matched.push_back(m); });
        // Removed again in TearDown, before the filter member is destroyed, so the application
        // never holds a pointer to a freed filter.
        qApp->installEventFilter(filter.get());
        window.resize(200, 50);
        window.show();
        // The window is made active and the edit focused so the simulated keys go to the edit
        // through the application filter.
        QApplication::setActiveWindow(&window);
        edit.setFocus();
    }
    void TearDown() override { qApp->removeEventFilter(filter.get()); }

    QWidget window;
    QLineEdit edit{&window};
    std::unique_ptr<MessageLoopFilter> filter;
    std::vector<KeyMessage> matched;
};

TEST_F(MessageLoopFilterTest, MatchedKeyGoesToTheTableOnly)
{
    edit.setText("abc");
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(matched.size(), 2u);
    EXPECT_EQ(matched[0].command, 30038);
    EXPECT_FALSE(matched[0].system_key);
    EXPECT_EQ(matched[1].key, Qt::Key_S);
    EXPECT_TRUE(matched[1].system_key);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("abc")) << "the edit never saw Ctrl+Home";
    // Since the table took Ctrl+Home, the whole text is still selected and the typed x replaces
    // it.
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.text(), QStringLiteral("x")) << "other keys reach the widget";
    EXPECT_EQ(matched.size(), 2u);
}

TEST_F(MessageLoopFilterTest, ModalWindowKeepsItsKeys)
{
    QDialog box(&window);
    QLineEdit inside(&box);
    // A zero-delay timer fires inside exec's event loop, once the dialog is running modal.
    QTimer::singleShot(0, [&] {
        inside.setFocus();
        QTest::keyClick(&inside, Qt::Key_F5);
        box.accept();
    });
    box.exec();
    EXPECT_EQ(matched.size(), 0u);
}

TEST_F(MessageLoopFilterTest, MessageFilterSeesWhatTheTableLeaves)
{
    int seen = 0;
    filter->set_message_filter([&](QObject*, QEvent* e) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_PageDown) {
            ++seen;
            return true;
        }
        return false;
    });
    QTest::keyClick(&edit, Qt::Key_PageDown);
    QTest::keyClick(&edit, Qt::Key_F5);
    // The message filter counts and consumes only PageDown presses; PageDown adds no match, while
    // F5 still reaches the table, giving exactly one.
    EXPECT_GE(seen, 1);
    EXPECT_EQ(matched.size(), 1u);
}

} // namespace
} // namespace vantrel::platform
