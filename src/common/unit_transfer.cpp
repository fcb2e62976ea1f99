// Formatted reads and writes on units: the record-layout engine over the unit's record file.
#include "common/file_units.h"

namespace vantrel {

int read_unit(int unit, std::string_view layout, std::span<const InRef> targets)
{
    // Every outcome, the two rejections included, is stored in file_units().ios as well as
    // returned, so the last status can be read later.
    if (unit < unit::first || unit > unit::last)
        return file_units().ios = ios_error::bad_unit;
    RecordFile* file = unit_file(unit);
    // A unit in range with no file attached is reported as not_open, not as bad_unit.
    if (file == nullptr)
        return file_units().ios = ios_error::not_open;
    return file_units().ios = read_layout(*file, layout, targets);
}

int write_unit(int unit, std::string_view layout, std::span<const OutValue> values, Overflow overflow)
{
    if (unit < unit::first || unit > unit::last)
        return file_units().ios = ios_error::bad_unit;
    RecordFile* file = unit_file(unit);
    if (file == nullptr)
        return file_units().ios = ios_error::not_open;
    // The overflow choice goes straight to write_layout. The checks and the status match
    // read_unit.
    return file_units().ios = write_layout(*file, layout, values, overflow);
}

} // namespace vantrel
