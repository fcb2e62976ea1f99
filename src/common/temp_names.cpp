/*
 * Finds a free temporary name by counting up from base.tmp until nothing exists under the name.
 */
#include "common/temp_names.h"

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/name_field.h"
#include "common/record_layout.h"

namespace vantrel {

std::string next_tmp(std::string_view base)
{
    const std::string stem(trimmed(base));
    const std::string no_name(max_name_length, ' ');
    std::string candidate = stem + ".tmp";
    for (std::int32_t i = 1; i <= 100; ++i) {
        if (!name_fits_or_warn(candidate))
            return no_name;
        if (!file_exists(candidate))
            return padded(candidate, max_name_length);
        // Only 99 numbered names follow base.tmp: once i = 99 has built run_99.tmp, the hundredth
        // pass checks it and builds nothing more.
        if (i < 100) {
            std::string number(2, ' ');
            write_text(number, "(I2.2)", {i});
            candidate = stem + "_" + number + ".tmp";
        }
    }
    warn("You already have 100 temporary parameter files - clean up please");
    return no_name;
}

} // namespace vantrel
