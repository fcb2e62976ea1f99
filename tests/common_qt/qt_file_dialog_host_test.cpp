/*
 * Tests the Qt file dialog host that serves find_filew, save_filew and save_filewext, and
 * qt_name_filters, which turns the callers' description and pattern pairs into Qt name filters.
 * The fixture installs a QtFileDialogHost for each test and removes it afterwards.
 * when_modal_appears answers the dialog from inside its modal loop, and keep copies what the
 * dialog showed into shown. The file argument is a fixed-width, space-padded buffer: the proposal
 * goes in, the chosen path comes back padded, and a cancel blanks it.
 */
#include "common/qt/qt_file_dialog_host.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "common/fixed_text.h"
#include "support/test_files.h"
#include "support_qt/modal_answer.h"

namespace vantrel {
namespace {

using testing::when_modal_appears;

TEST(QtNameFilters, DescribeEachPairOnceWithStarForAnyFile)
{
    // Trailing spaces of a description are cut, *.* becomes * and a ;-separated list becomes
    // space-separated, added in parentheses unless the description already ends with them, as the
    // first pair shows.
    const QStringList filters = qt_name_filters(
        {{"Simulation file (*.sim)", "*.sim"}, {"All files", "*.*"}, {"Any file ", "*.*"}, {"Two", "*.a;*.b"}});
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(filters[0].toStdString(), "Simulation file (*.sim)");
    EXPECT_EQ(filters[1].toStdString(), "All files (*)");
    EXPECT_EQ(filters[2].toStdString(), "Any file (*)");
    EXPECT_EQ(filters[3].toStdString(), "Two (*.a *.b)");
}

class QtFileDialogHostTest : public ::testing::Test {
protected:
    QtFileDialogHostTest() { set_file_dialog_host(&host); }
    ~QtFileDialogHostTest() override { set_file_dialog_host(nullptr); }

    std::string in_folder(const char* name) const { return folder.file(name); }

    testing::TempFolder folder;
    QtFileDialogHost host{false};
    // What the dialog showed, copied by keep while it is still open, so the checks can run after
    // the call returns.
    struct Shown {
        QString title;
        QString directory;
        QStringList filters;
        QString selected_filter;
        QString name_field;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    } shown;

    void keep(QFileDialog* dialog)
    {
        shown.title = dialog->windowTitle();
        shown.directory = dialog->directory().absolutePath();
        shown.filters = dialog->nameFilters();
        shown.selected_filter = dialog->selectedNameFilter();
        shown.mode = dialog->acceptMode();
        // The name field is found by its object name; when no such child exists, name_field stays
        // empty.
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            shown.name_field = edit->text();
    }
};

TEST_F(QtFileDialogHostTest, OpenShowsTheProposalAndReturnsTheChosenFile)
{
    testing::write_bytes(in_folder("run1.sim"), "x");
    testing::write_bytes(in_folder("run2.sim"), "y");
    // Runs inside the dialog's modal loop: it records the dialog, picks run2.sim over the proposed
    // run1.sim and accepts as OK would.
    when_modal_appears([this](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        keep(dialog);
        dialog->selectFile(QString::fromStdString(in_folder("run2.sim")));
        static_cast<QDialog*>(dialog)->accept();   // QFileDialog::accept, as OK runs it
    });
    // The proposal run1.sim in the folder sets both the dialog's starting directory and its name
    // field, as checked below.
    std::string file = padded(in_folder("run1.sim"), 260);
    // The filter string is description|pattern pairs closed by ||; here it gives the two filters
    // counted below, the first one selected.
    find_filew(file, "Simulation parameter file", "Simulation file (*.sim)|*.sim|All files|*.*||");
    EXPECT_EQ(trimmed(file), in_folder("run2.sim"));
    EXPECT_EQ(shown.title.toStdString(), "Simulation parameter file");
    EXPECT_EQ(shown.directory.toStdString(), folder.path().string());
    EXPECT_EQ(shown.name_field.toStdString(), "run1.sim");
    EXPECT_EQ(shown.mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(shown.filters.size(), 2);
    EXPECT_EQ(shown.selected_filter.toStdString(), "Simulation file (*.sim)");
}

TEST_F(QtFileDialogHostTest, EscapeCancelsAndBlanksTheFile)
{
    // Escape rejects the dialog, and save_filew then blanks the buffer at its full width of 260.
    when_modal_appears([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    std::string file = padded(in_folder("old.dat"), 260);
    save_filew(file, "Save simulated spectrum file", "Spectrum file (*.dat)|*.dat||");
    EXPECT_EQ(file, std::string(260, ' '));
}

TEST_F(QtFileDialogHostTest, SavingOverAnExistingFileAsksFirst)
{
    testing::write_bytes(in_folder("old.dat"), "old");
    bool asked = false;
    when_modal_appears([this, &asked](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        keep(dialog);
        // Armed from inside the first handler, so it catches the overwrite question that accepting
        // over the existing old.dat brings up; answering Yes lets the save go through.
        when_modal_appears([&asked](QWidget* question) {
            asked = qobject_cast<QMessageBox*>(question) != nullptr;
            if (auto* box = qobject_cast<QMessageBox*>(question))
                box->button(QMessageBox::Yes)->click();
        });
        static_cast<QDialog*>(dialog)->accept();   // QFileDialog::accept, as OK runs it
    });
    std::string file = padded(in_folder("old.dat"), 260);
    // A trailing space in the description and *.* become the single filter Any file (*), checked
    // below.
    save_filew(file, "Result file", "Any file |*.*||");
    EXPECT_TRUE(asked);
    EXPECT_EQ(trimmed(file), in_folder("old.dat"));
    EXPECT_EQ(shown.mode, QFileDialog::AcceptSave);
    EXPECT_EQ(shown.name_field.toStdString(), "old.dat");
    EXPECT_EQ(shown.filters.join('|').toStdString(), "Any file (*)");
}

TEST_F(QtFileDialogHostTest, ANameTypedWithoutExtensionGetsTheDefaultExtension)
{
    when_modal_appears([this](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        // The proposal has no folder, so the directory is set here and the bare name fresh
        // resolves against it.
        dialog->setDirectory(QString::fromStdString(folder.path().string()));
        dialog->selectFile(QStringLiteral("fresh"));
        static_cast<QDialog*>(dialog)->accept();   // QFileDialog::accept, as OK runs it
    });
    std::string file = padded("proposal.sim", 260);
    // The typed name has no extension, so save_filewext appends .sim, giving fresh.sim in the
    // folder the dialog was set to.
    save_filewext(file, "Simulation parameter file", "Simulation file (*.sim)|*.sim||", ".sim");
    EXPECT_EQ(trimmed(file), in_folder("fresh.sim"));
}

} // namespace
} // namespace vantrel
