#pragma once
// The three outputs of the multiplot: the plot area of the graph page, an enhanced metafile
// chosen by the user, a page on the graph printer.

#include "platform/dialog.h"
#include "platform/emf_writer.h"

#include <QImage>
#include <QWidget>

#include <string>
#include <string_view>

namespace vantrel::graph {

// The plot area's picture: the last drawing, shown inside the area's frame, made in the screen's
// device pixels (its pixel ratio set) and laid out in the canvas's units. A repaint at a size or
// pixel ratio that differs from the picture's asks for a redraw; a repaint of the same shows the
// picture kept.
class PlotCanvas final : public QWidget {
public:
    explicit PlotCanvas(QWidget& plot_area);
    // The canvas in device pixels: its size times the screen's pixel ratio.
    QSize device_size() const;
    void set_image(QImage image);
    const QImage& image() const { return image_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();
    QImage image_;
};

// The canvas of the plot area, made on first use; null when the page has no plot area.
PlotCanvas* plot_canvas(platform::DialogRecord& page, int plot_id);

// Mode "show": the drawing goes into the plot area at 50 units per cm.
void show_graph(platform::DialogRecord& page, int plot_id);

// The metafile's reference device; tests fix it.
void set_metafile_reference(const platform::EmfReferenceDevice& device);
void reset_metafile_reference();
// How the metafile measures text; tests fix it.
void set_metafile_text_measure(platform::TextMeasure measure);

// The selection as the default metafile name carries it (" 1,2 and 3", at most 100 characters),
// and the text of the last selected number.
inline constexpr std::size_t selection_text_length = 100;
struct SelectionText {
    std::string text;
    std::string last;
};
SelectionText selection_text();

// The metafile's bytes for the graph of the page (no dialog, no file).
std::vector<std::uint8_t> graph_metafile_bytes(platform::DialogRecord& page);

// Mode "save": asks for the name, draws into a metafile and writes it through a temporary file;
// a failure is reported with the name and the system's reason and leaves no file behind.
void save_graph_metafile(platform::DialogRecord& page);

// Mode "print": one page on the graph printer; "Nothing printed" when none is chosen.
void print_graph(platform::DialogRecord& page);

} // namespace vantrel::graph
