#pragma once
// Free-form records: each value in its default layout on output; values separated by commas,
// blanks, tabs or record ends on input.

#include <span>

#include "common/record_stream.h"
#include "common/record_values.h"

namespace vantrel::layout {

int write_free_form(RecordSink& sink, std::span<const OutValue> values);
int read_free_form(RecordSource& source, std::span<const InRef> targets);

} // namespace vantrel::layout
