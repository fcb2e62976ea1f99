#include "simulation/run_files.h"

namespace vantrel {

RunFiles& run_files()
{
    static RunFiles files;
    return files;
}

void reset_run_files()
{
    run_files() = RunFiles{};
}

} // namespace vantrel
