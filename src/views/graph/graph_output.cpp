#include "views/graph/graph_output.h"

#include "common/file_dialog.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/page_setup.h"
#include "common/record_layout.h"
#include "common/replace_file.h"
#include "common/split_path.h"
#include "platform/qpainter_surface.h"
#include "simulation/run_files.h"
#include "views/graph/draw_multispectra.h"
#include "views/graph/graph_axes.h"
#include "views/graph/graph_hooks.h"
#include "views/graph/graph_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <optional>

namespace vantrel::graph {

using platform::Rect;

namespace {

std::optional<platform::EmfReferenceDevice> fixed_reference;
platform::TextMeasure fixed_measure;

platform::EmfReferenceDevice metafile_reference()
{
    return fixed_reference ? *fixed_reference : platform::screen_reference_device();
}

std::string i0_text(int k)
{
    std::string text(20, ' ');
    write_text(text, "(I0)", {static_cast<std::int32_t>(k)});
    return text;
}

std::string metafile_description(std::string_view spectrum_name)
{
    std::string text = "Korvane";
    text.push_back('\0');
    text += std::string(trimmed(spectrum_name));
    text.push_back('\0');
    text.push_back('\0');
    return padded(text, 260);
}

// Units of the logical page in hundredths of a millimetre on the reference device, rounded up.
// Whole hundredths per pixel, rounded down first, would leave the frame up to a few per cent
// short of the picture, and a viewer that honours the frame cuts off the axis title below.
int frame_extent(int units, int size_mm, int pixels)
{
    if (pixels <= 0 || size_mm <= 0)
        return 0;
    const std::int64_t hundredths = std::int64_t{100} * units * size_mm;
    return static_cast<int>((hundredths + pixels - 1) / pixels);
}

Rect metafile_frame(const platform::EmfReferenceDevice& d)
{
    return Rect{0, 0, frame_extent(1044, d.horzsize_mm, d.horzres), frame_extent(768, d.vertsize_mm, d.vertres)};
}

std::vector<std::uint8_t> metafile_of_graph(platform::DialogRecord& page, std::string_view spectrum_name)
{
    const platform::EmfReferenceDevice reference = metafile_reference();
    platform::EmfWriter emf(reference, metafile_frame(reference), metafile_description(spectrum_name),
                            fixed_measure ? fixed_measure : platform::TextMeasure(platform::qt_text_measure));
    draw_graph(page, GraphDevice{emf, Rect{0, 0, 1024, 768}, metafile_scale});
    return emf.finish();
}

} // namespace

PlotCanvas::PlotCanvas(QWidget& plot_area) : QWidget(&plot_area)
{
    setObjectName(QStringLiteral("plot_canvas"));
    // The area is a static picture to the mouse: the page beneath it gets the pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    plot_area.installEventFilter(this);
    fit();
    show();
}

void PlotCanvas::fit()
{
    auto* area = parentWidget();
    const auto* frame = qobject_cast<const QFrame*>(area);
    setGeometry(frame ? frame->contentsRect() : area->rect());
}

QSize PlotCanvas::device_size() const
{
    // A size times a ratio rounds each side, as the window's backing store and a grab do.
    return size() * devicePixelRatioF();
}

void PlotCanvas::set_image(QImage image)
{
    image_ = std::move(image);
    update();
}

bool PlotCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        fit();
    return false;
}

void PlotCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!image_.isNull())
        painter.drawImage(QPoint(0, 0), image_);
    // A picture made for another size, or for a screen of another pixel ratio, is drawn anew.
    if (image_.size() != device_size() || image_.devicePixelRatio() != devicePixelRatioF())
        arm_graph_redraw(100);
}

PlotCanvas* plot_canvas(platform::DialogRecord& page, int plot_id)
{
    QWidget* area = page.control(plot_id);
    if (area == nullptr)
        return nullptr;
    if (auto* canvas = dynamic_cast<PlotCanvas*>(
            area->findChild<QWidget*>(QStringLiteral("plot_canvas"), Qt::FindDirectChildrenOnly)))
        return canvas;
    return new PlotCanvas(*area);
}

void show_graph(platform::DialogRecord& page, int plot_id)
{
    PlotCanvas* canvas = plot_canvas(page, plot_id);
    if (canvas == nullptr)
        return;
    const QSize inside = canvas->size();
    if (inside.width() <= 0 || inside.height() <= 0)
        return;
    // The picture is made in the screen's own pixels and laid out in the canvas's units: under a
    // scale factor a picture of the canvas's size would be stretched pixel by pixel on its way to
    // the screen, each glyph's columns and rows doubled in turn so that every text looked drawn
    // twice.
    QImage image(canvas->device_size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(canvas->devicePixelRatioF());
    const QWidget* area = page.control(plot_id);
    const double dots_per_metre = area->logicalDpiY() / 0.0254;
    image.setDotsPerMeterX(static_cast<int>(std::lround(dots_per_metre)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dots_per_metre)));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        platform::QPainterSurface surface(painter);
        draw_graph(page, GraphDevice{surface, Rect{0, 0, inside.width(), inside.height()}, screen_scale});
    }
    canvas->set_image(std::move(image));
}

void set_metafile_reference(const platform::EmfReferenceDevice& device) { fixed_reference = device; }

void reset_metafile_reference()
{
    fixed_reference.reset();
    fixed_measure = nullptr;
}

void set_metafile_text_measure(platform::TextMeasure measure) { fixed_measure = std::move(measure); }

SelectionText selection_text()
{
    // The text lives in a field of 100 characters: once the numbers fill it, what follows is
    // cut, the closing " and" with the last number too.
    const auto in_field = [](std::string text) {
        if (text.size() > selection_text_length)
            text.resize(selection_text_length);
        return text;
    };
    const GraphView& gv = graph_view();
    std::string text;
    std::string previous;
    const int last = std::clamp(gv.nspec_graph, 0, max_graph_spectra);
    for (int k = 1; k <= last; ++k) {
        if (!gv.lselected[static_cast<std::size_t>(k - 1)])
            continue;
        const std::string current(trimmed(i0_text(k)));
        if (!previous.empty())
            text = in_field(is_blank(text) ? " " + previous : std::string(trimmed(text)) + "," + previous);
        previous = current;
    }
    return SelectionText{in_field(std::string(trimmed(text)) + " and " + previous), previous};
}

std::vector<std::uint8_t> graph_metafile_bytes(platform::DialogRecord& page)
{
    splitpath(shown_spectrum_file());
    return metafile_of_graph(page, path_parts().path_name);
}

void save_graph_metafile(platform::DialogRecord& page)
{
    splitpath(shown_spectrum_file());
    const PathParts spectrum = path_parts();
    const SelectionText selection = selection_text();
    std::string name = std::string(trimmed(spectrum.path_drive)) + std::string(trimmed(spectrum.path_dir)) +
                       std::string(trimmed(spectrum.path_name)) + std::string(trimmed(selection.text)) + ".emf";
    name = padded(name, max_name_length);
    save_filew(name, "Frovendik EMF Imagefile", "EMF file (*.emf)|*.emf||");
    if (is_blank(name))
        return;
    splitpath(name);
    const PathParts chosen = path_parts();
    if (is_blank(chosen.path_ext))
        name = std::string(trimmed(chosen.path_drive)) + std::string(trimmed(chosen.path_dir)) +
               std::string(trimmed(chosen.path_name)) + selection.last + ".emf";
    const std::string target(trimmed(name));

    const std::vector<std::uint8_t> bytes = metafile_of_graph(page, spectrum.path_name);
    if (const auto reason = write_file_replacing(
            target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        warn("Error saving graph as " + target + "\r" + *reason);
}

void print_graph(platform::DialogRecord& page)
{
    splitpath(shown_spectrum_file());
    const PathParts spectrum = path_parts();
    const std::string document = padded(std::string(trimmed(spectrum.path_name)) + spectrum.path_ext, 40);
    GraphPrinter* printer = graph_printer();
    const std::optional<PrintedGraphPage> paper = printer ? printer->start(trimmed(document)) : std::nullopt;
    if (!paper || paper->surface == nullptr) {
        warn("Nothing printed");
        return;
    }
    const PageSetup& setup = page_setup();
    const float scale = paper->pixels_per_cm;
    Rect area;
    area.left = to_device(scale * setup.margin_left);
    area.right = to_device(static_cast<float>(paper->page_width) - scale * setup.margin_right);
    area.top = to_device(scale * setup.margin_top);
    // The 4:3 box, narrowed where the paper is too low for it (landscape), so that it stays
    // inside the lower margin too.
    const int lowest = to_device(static_cast<float>(paper->page_height) - scale * setup.margin_bottom);
    const int room = std::max(lowest - area.top, 0);
    if (3 * (area.right - area.left) / 4 > room)
        area.right = area.left + 4 * room / 3;
    area.bottom = area.top + (3 * (area.right - area.left)) / 4;
    draw_graph(page, GraphDevice{*paper->surface, area, scale});
    printer->end();
}

} // namespace vantrel::graph
