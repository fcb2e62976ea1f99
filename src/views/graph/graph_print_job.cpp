/*
 * Adapts the program's print job to the graph printer. start opens a document and lends a surface
 * on the job's painter, with the job's scale and page size. end drops the surface, ends the
 * document and reports any failure under the document's name.
 */
#include "views/graph/graph_print_job.h"

#include "common/messages.h"
#include "platform/qpainter_surface.h"

namespace vantrel::graph {

std::optional<PrintedGraphPage> PrintJobGraphPrinter::start(std::string_view document_name)
{
    float scale = 0.0f;
    int width = 0;
    int height = 0;
    int cancelled = 0;
    name_ = std::string(document_name);
    job_ = views::startprint_dc(scale, width, height, cancelled, document_name);
    if (!job_ || cancelled != 0) {
        job_.reset();
        return std::nullopt;
    }
    surface_ = std::make_unique<platform::QPainterSurface>(job_->painter());
    return PrintedGraphPage{surface_.get(), scale, width, height};
}

void PrintJobGraphPrinter::end()
{
    // The surface paints on the job's painter: it goes before the document ends.
    surface_.reset();
    if (job_ && !job_->enddocument())
        warn(views::print_failure_text(name_, job_->failure()));
    job_.reset();
}

} // namespace vantrel::graph
