/*
 * Keeps one shared ProgramSettings, returned by reference and reset by assigning a default-built
 * value.
 */
#include "shell/program_settings.h"

namespace vantrel::shell {
namespace {

ProgramSettings settings;

} // namespace

ProgramSettings& program_settings() { return settings; }

void reset_program_settings() { settings = ProgramSettings{}; }

} // namespace vantrel::shell
