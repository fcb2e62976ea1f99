#pragma once
// The printed graph on the program's print job: the printer chosen, a document opened, the graph
// drawn through a surface on the job's painter, the document ended.

#include "views/graph/graph_hooks.h"
#include "views/print_job.h"

#include <memory>

namespace vantrel::graph {

class PrintJobGraphPrinter final : public GraphPrinter {
public:
    std::optional<PrintedGraphPage> start(std::string_view document_name) override;
    void end() override;

private:
    std::string name_;
    std::unique_ptr<views::PrintJob> job_;
    std::unique_ptr<platform::Surface> surface_;
};

} // namespace vantrel::graph
