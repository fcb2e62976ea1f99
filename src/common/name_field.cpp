/*
 * Checks a trimmed name against the name field's length, warning and refusing when it is too long,
 * and stores accepted names blank-padded to that length.
 */
#include "common/name_field.h"

#include <string>

#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/record_file.h"

namespace vantrel {

bool name_fits_or_warn(std::string_view name)
{
    if (fits_name_field(name))
        return true;
    warn("File name longer than " + std::to_string(max_name_length) + " characters:\r" +
         std::string(trimmed(name)));
    return false;
}

bool assign_name_field(std::string& field, std::string_view name)
{
    if (!name_fits_or_warn(name))
        return false;
    field = padded(trimmed(name), max_name_length);
    return true;
}

} // namespace vantrel
