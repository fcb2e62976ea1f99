// The three outputs: the plot area on screen, the metafile chosen by the user, the printed page.

#include "graph_fixture.h"

#include "common/fixed_text.h"
#include "support/scripted_file_dialogs.h"
#include "platform/pdf_printer_host.h"
#include "platform/qpainter_surface.h"
#include "views/graph/graph_print_job.h"
#include "pdf_reading.h"
#include "support/test_files.h"

#include <numeric>

#include <QPainter>
#include <QPrinter>
#include <QProcess>

#include <filesystem>

namespace vantrel::testing {
namespace {

using platform::Rect;

// Each case marks the chosen spectra in a fresh view and checks the text and its last number:
// commas with "and" before the last, a single one still prefixed by " and", and a long list cut to
// its field of 100 characters.
TEST(GraphSelectionText, NamesTheSelectedSpectra)
{
    struct Case {
        std::vector<int> selected;
        std::string text, last;
    };
    // All of 100 spectra: the numbers fill the field of 100 characters and the rest is cut.
    std::vector<int> all(100);
    std::iota(all.begin(), all.end(), 1);
    std::string numbers = " 1";
    for (int k = 2; k <= 100; ++k)
        numbers += "," + std::to_string(k);
    numbers.resize(100);
    for (const Case& c : {Case{{1, 2, 3}, " 1,2 and 3", "3"}, Case{{4, 7}, " 4 and 7", "7"}, Case{{5}, " and 5", "5"},
                          Case{all, numbers, "100"}}) {
        graph::reset_graph_view();
        graph::GraphView& gv = graph::graph_view();
        // The count is at least 9 and covers the highest selected spectrum, so every flag set
        // below lies within it.
        gv.nspec_graph = std::max(9, c.selected.empty() ? 0 : c.selected.back());
        for (int k : c.selected)
            gv.lselected[static_cast<std::size_t>(k - 1)] = true;
        const graph::SelectionText text = graph::selection_text();
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.last, c.last);
    }
    // Leaves a cleared view for the tests that follow.
    graph::reset_graph_view();
}

// Nine spectra of 20 channels with only spectra 2 and 9 selected and run.dat in a temporary
// folder, so the proposed name is "run 2 and 9.emf"; the metafile reference and text measure are
// fixed so saved bytes can be compared with graph_metafile_bytes.
class GraphSave : public GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        graph::set_metafile_reference({320, 240, 1280, 960, 96});
        graph::set_metafile_text_measure(&platform::RecordingSurface::measure);
        run_files().spectrum_file = padded(folder.file("run.dat"), 260);
        store_peaks(9, 20);
        select_first(0);
        graph::GraphView& gv = graph::graph_view();
        gv.lselected[1] = gv.lselected[8] = true;
        gv.nselected = 2;
        set_range(1, 20);
    }
    // Sorted names of everything in the folder, so tests can check that nothing else was left
    // there.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TempFolder folder;
    ScriptedFileDialogs dialogs;
};

TEST_F(GraphSave, ProposesTheSpectrumFileWithTheSelectionAndAddsTheLastNumber)
{
    // The answer has no extension, so the save appends the last selected number and ".emf", giving
    // graph9.emf.
    dialogs.answer(folder.file("graph"));
    graph::draw_multispectra(page(), graph::plot_area_id, "save");
    ASSERT_EQ(dialogs.requests().size(), 1u);
    const FileDialogRequest& request = dialogs.requests()[0];
    EXPECT_EQ(request.title, "Frovendik EMF Imagefile");
    EXPECT_EQ(request.filters, (std::vector<FileFilter>{{"EMF file (*.emf)", "*.emf"}}));
    // The proposed file is the spectrum file's folder and stem followed by the selection text.
    EXPECT_EQ(std::filesystem::path(request.folder) / request.name, std::filesystem::path(folder.file("run 2 and 9.emf")));
    EXPECT_EQ(files(), (std::vector<std::string>{"graph9.emf"}));
    const std::vector<std::uint8_t> expected = graph::graph_metafile_bytes(page());
    // The saved file holds the same bytes as a metafile built directly from the page.
    EXPECT_EQ(read_bytes(folder.file("graph9.emf")), std::string(expected.begin(), expected.end()));
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(GraphSave, KeepsATypedExtensionAndCancelWritesNothing)
{
    dialogs.answer(folder.file("mine.emf"));
    graph::draw_multispectra(page(), graph::plot_area_id, "save");
    // An empty answer is taken as a cancel: no file and no message.
    dialogs.answer("");
    graph::draw_multispectra(page(), graph::plot_area_id, "save");
    EXPECT_EQ(files(), (std::vector<std::string>{"mine.emf"}));
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(GraphSave, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind)
{
    // A folder in the way of the name: the temporary file is written, the rename fails.
    std::filesystem::create_directory(folder.file("taken.emf"));
    dialogs.answer(folder.file("taken.emf"));
    graph::draw_multispectra(page(), graph::plot_area_id, "save");
    dialogs.answer(folder.file("no such folder/graph.emf"));
    graph::draw_multispectra(page(), graph::plot_area_id, "save");

    const std::vector<std::string> texts = messages.texts();
    ASSERT_EQ(texts.size(), 2u);
    // Each failure is reported once; this message opens with the path and a carriage return, and
    // some reason follows.
    EXPECT_EQ(texts[0].rfind("Error saving graph as " + folder.file("taken.emf") + "\r", 0), 0u) << texts[0];
    EXPECT_GT(texts[0].size(), ("Error saving graph as " + folder.file("taken.emf") + "\r").size());
    // The missing folder's message carries the system's reason after the path.
    EXPECT_NE(texts[1].find("no such folder/graph.emf\rNo such file or directory"), std::string::npos) << texts[1];
    EXPECT_EQ(files(), (std::vector<std::string>{"taken.emf"}));
    // Only the blocking folder remains, still empty, so the failed save left no temporary file
    // behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("taken.emf")));
}

// With all of 100 spectra selected the proposed name still fits its field and ends in ".emf", and
// accepting it writes the file.
TEST_F(GraphSave, ManySelectedSpectraStillGiveAWorkingName)
{
    store_peaks(100, 20);
    select_first(100);
    // The trimmed selection text of all 100 spectra is cut to 100 characters, and the name built
    // from it is what the dialog must propose.
    const std::string numbers(trimmed(graph::selection_text().text));
    ASSERT_EQ(numbers.size(), 100u);
    const std::string proposed = folder.file("run" + numbers + ".emf");
    dialogs.answer(proposed);
    graph::draw_multispectra(page(), graph::plot_area_id, "save");
    ASSERT_EQ(dialogs.requests().size(), 1u);
    const FileDialogRequest& request = dialogs.requests()[0];
    EXPECT_EQ(std::filesystem::path(request.folder) / request.name, std::filesystem::path(proposed));
    EXPECT_TRUE(std::filesystem::is_regular_file(proposed)) << proposed;
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
}

// A printer that records the page it is given.
class RecordingPrinter final : public graph::GraphPrinter {
public:
    // The dpi, page size in pixels and whether it acts as a cancelled dialog are fixed at
    // construction; the surface records what is drawn.
    RecordingPrinter(int dpi, int width, int height, bool cancel = false)
        : surface(dpi), dpi_(dpi), width_(width), height_(height), cancel_(cancel)
    {
    }
    // Records the document name; a cancelling printer returns no page, otherwise the page gives
    // its surface, pixels per centimetre (dpi / 2.54) and its size in pixels.
    std::optional<graph::PrintedGraphPage> start(std::string_view name) override
    {
        document = std::string(name);
        if (cancel_)
            return std::nullopt;
        return graph::PrintedGraphPage{&surface, static_cast<float>(dpi_) / 2.54f, width_, height_};
    }
    // Counts end calls, so tests can see the job was closed once, or never when cancelled.
    void end() override { ++ended; }
    platform::RecordingSurface surface;
    std::string document;
    int ended = 0;

private:
    int dpi_, width_, height_;
    bool cancel_;
};

using GraphPrint = GraphFixture;

TEST_F(GraphPrint, TheBoxIsFourByThreeInsideTheMarginsOnPortraitAndLandscapePaper)
{
    run_files().spectrum_file = padded("/data/run.dat", 260);
    store_peaks(2, 20);
    select_first(2);
    set_range(1, 20);
    struct Case {
        int width, height;
        Rect area;
    };
    // 300 pixels per inch, 2 cm margins = 236.22 pixels.
    for (const Case& c : {Case{2550, 3300, {236, 236, 2313, 236 + 3 * 2077 / 4}},
                          Case{3300, 2550, {236, 236, 236 + 4 * 2077 / 3, 236 + 3 * (4 * 2077 / 3) / 4}}}) {
        RecordingPrinter printer(300, c.width, c.height);
        graph::set_graph_printer(&printer);
        graph::draw_multispectra(page(), graph::plot_area_id, "print");
        // The document is named after the spectrum file's last path component.
        EXPECT_EQ(printer.document, "run.dat");
        EXPECT_EQ(printer.ended, 1);
        EXPECT_EQ(graph::graph_view().draw_area, c.area);
        EXPECT_LE(graph::graph_view().draw_area.bottom, c.height - 236);
        // line_unit is 2 at 300 dpi; the 600 dpi prints below expect 5.
        EXPECT_EQ(graph::graph_view().line_unit, 2);
        EXPECT_NE(printer.surface.find_text("Spectra from: /data/run.dat"), nullptr);
    }
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(GraphPrint, NoPrinterChosenPrintsNothing)
{
    store_peaks(1, 20);
    select_first(1);
    // With no printer set, and then with one whose dialog is cancelled, each attempt reports
    // "Nothing printed".
    graph::draw_multispectra(page(), graph::plot_area_id, "print");
    RecordingPrinter cancelled(600, 4960, 7016, true);
    graph::set_graph_printer(&cancelled);
    graph::draw_multispectra(page(), graph::plot_area_id, "print");
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Nothing printed", "Nothing printed"}));
    EXPECT_EQ(cancelled.ended, 0);
    // The cancelled printer is never ended and nothing is drawn on its surface.
    EXPECT_TRUE(cancelled.surface.operations().empty());
}

// The print job's route: a QPainter surface over a PDF printer at 600 dpi.
class PdfPrinter final : public graph::GraphPrinter {
public:
    explicit PdfPrinter(const std::string& file)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        printer.setResolution(600);
    }
    std::optional<graph::PrintedGraphPage> start(std::string_view name) override
    {
        printer.setDocName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        painter.begin(&printer);
        surface.emplace(painter);
        // The page size is the printable rectangle in device pixels at the printer's resolution,
        // with 600 / 2.54 pixels per centimetre.
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        return graph::PrintedGraphPage{&*surface, 600.0f / 2.54f, page.width(), page.height()};
    }
    // Ending the painter finishes the PDF.
    void end() override { painter.end(); }
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    std::optional<platform::QPainterSurface> surface;
};

TEST_F(GraphPrint, PrintsThroughAQPainterOnAPdfPrinter)
{
    TempFolder folder;
    run_files().spectrum_file = padded("/data/run.dat", 260);
    store_peaks(3, 100);
    select_first(3);
    set_range(1, 100);
    {
        PdfPrinter pdf(folder.file("graph.pdf"));
        graph::set_graph_printer(&pdf);
        graph::draw_multispectra(page(), graph::plot_area_id, "print");
        graph::set_graph_printer(nullptr);
    }
    EXPECT_EQ(graph::graph_view().line_unit, 5);
    QProcess text;
    // Given "-", pdftotext writes the text of the PDF to standard output.
    text.start("pdftotext", {QString::fromStdString(folder.file("graph.pdf")), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const std::string out = text.readAllStandardOutput().toStdString();
    for (const char* expected : {"Spectra from: /data/run.dat", "Channel no.", "Selected spectra", "Spectrum 3"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << " in " << out;
    std::filesystem::copy_file(folder.file("graph.pdf"), output_folder() / "graph_print.pdf",
                               std::filesystem::copy_options::overwrite_existing);
}

// The program's own route: the print job on the chosen printer, here a PDF printer at 600 dpi.
TEST_F(GraphPrint, PrintsThroughTheProgramsPrintJob)
{
    TempFolder folder;
    run_files().spectrum_file = padded("/data/run.dat", 260);
    store_peaks(2, 100);
    select_first(2);
    set_range(1, 100);
    // The host makes job.pdf a 600 dpi PDF target; the program's print job draws through it.
    platform::PdfPrinterHost host(QString::fromStdString(folder.file("job.pdf")), 600);
    graph::PrintJobGraphPrinter job;
    graph::set_graph_printer(&job);
    graph::draw_multispectra(page(), graph::plot_area_id, "print");
    graph::set_graph_printer(nullptr);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
    EXPECT_EQ(graph::graph_view().line_unit, 5);
    const std::vector<std::string> lines = pdf_lines(folder.file("job.pdf"), 1);
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    for (const char* expected : {"Spectra from: /data/run.dat", "Channel no.", "Spectrum 2"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in " << all;
    // Nothing is drawn on the 2 cm margins of the sheet (text clipped at the frame included).
    const GreyImage sheet = pdf_page_image(folder.file("job.pdf"), 1, 72);
    const int margin = 56;   // 2 cm at 72 dpi is 56.7 pixels
    int outside = 0;
    int inside = 0;
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            const bool dark = sheet.at(x, y) < 160;
            const bool in_margin = x < margin || y < margin || x >= sheet.width - margin || y >= sheet.height - margin;
            (in_margin ? outside : inside) += dark ? 1 : 0;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 1000);
}

using GraphShow = GraphFixture;

TEST_F(GraphShow, DrawsIntoThePlotAreaAndRepaintsOnlyAskForARedrawWhenTheSizeChanged)
{
    store_peaks(2, 50);
    select_first(2);
    set_range(1, 50);
    graph::PlotCanvas* canvas = graph::plot_canvas(page(), graph::plot_area_id);
    ASSERT_NE(canvas, nullptr);
    // A repaint before any drawing asks for a redraw, recorded as 100.
    canvas->grab();   // a repaint before any drawing
    EXPECT_EQ(armed, (std::vector<int>{100}));

    graph::redraw_graph_page();
    const QImage& image = canvas->image();
    // The image is kept in device pixels, while the drawing area covers the whole canvas in
    // logical pixels.
    ASSERT_EQ(image.size(), canvas->size() * canvas->devicePixelRatioF());
    EXPECT_EQ(graph::graph_view().draw_area, (Rect{0, 0, canvas->width(), canvas->height()}));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += QColor(image.pixel(x, y)).lightness() < 128;
    EXPECT_GT(dark, 200);
    armed.clear();
    // A repaint at the same size asks for nothing; after a resize it asks again.
    canvas->grab();
    EXPECT_TRUE(armed.empty());
    page().control(graph::plot_area_id)->resize(300, 200);
    canvas->grab();
    EXPECT_EQ(armed, (std::vector<int>{100}));
    image.save(QString::fromStdString((output_folder() / "graph_page_plot.png").string()));
    // The plot area is made 4 pixels larger than the image before the whole page is saved as a
    // picture.
    page().control(graph::plot_area_id)->resize(canvas->image().size() + QSize(4, 4));
    page().window()->grab().save(QString::fromStdString((output_folder() / "graph_page.png").string()));
}

TEST_F(GraphShow, RedrawButtonDrawsAndOtherButtonsAreNotProgrammed)
{
    store_peaks(1, 20);
    select_first(1);
    // Activating the redraw button draws into the canvas; clicking button 1245 only reports that
    // it is not programmed.
    page().activate(graph::redraw_button_id);
    EXPECT_FALSE(graph::plot_canvas(page(), graph::plot_area_id)->image().isNull());
    graph::multispectrumvantreldisplay(page(), 1245, platform::DialogEvent::clicked);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Not yet programmed"}));
}

} // namespace
} // namespace vantrel::testing
