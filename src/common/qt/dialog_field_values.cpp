/*
 * FLAG reads the main dialog record's logical value for the id.
 */
#include "common/qt/dialog_field_values.h"

#include "platform/dialog_records.h"

namespace vantrel {

bool flag(int id)
{
    return platform::dialog_records().main.get_logical(id).value_or(false);
}

} // namespace vantrel
