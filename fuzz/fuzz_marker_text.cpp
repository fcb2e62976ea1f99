// The reader of a set's marker on any bytes, as a killed writer, a full disk or a hand may leave
// them. A record read is written again (header, appended lines, plan) and must read back as the
// same record: two records are the same when they write the same text, since the writer spells
// every field. That text cut anywhere in its plan, as a kill while the plan is written leaves it,
// must read as the same appended files and no plan, so that a plan cut short never moves a file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/marker_text.h"
#include "fuzz_support.h"

namespace {

using namespace vantrel;

std::string appended_text(const MarkerRecord& record)
{
    std::string text = marker_header(record.set);
    for (const AppendedFile& file : record.appended)
        text += appended_line(file);
    return text;
}

std::string text_of(const MarkerRecord& record)
{
    std::string text = appended_text(record);
    if (record.plan)
        text += plan_text(*record.plan);
    return text;
}

void require_reads_back(const MarkerRecord& record, const std::string& written)
{
    const std::optional<MarkerRecord> again = read_marker_text(written);
    fuzz::require(again.has_value(), "a marker as the program writes it is read");
    fuzz::require(again->appended.size() == record.appended.size(), "every appended file reads back");
    fuzz::require(again->plan.has_value() == record.plan.has_value(), "a plan reads back as a plan");
    if (record.plan)
        fuzz::require(again->plan->placed.size() == record.plan->placed.size()
                          && again->plan->in_place == record.plan->in_place,
                      "every placed file of the plan reads back");
    fuzz::require(text_of(*again) == written, "a marker written again reads back the same");
}

// Cuts at the plan's first byte, at a byte the input chooses, in its middle and before its last
// line end: each leaves the appended files and no plan.
void require_cut_plan_is_none(const std::string& written, std::size_t plan_start, std::size_t choice)
{
    const std::size_t plan_length = written.size() - plan_start;
    for (const std::size_t kept : {std::size_t{0}, choice % plan_length, plan_length / 2, plan_length - 1}) {
        const std::optional<MarkerRecord> cut = read_marker_text(std::string_view(written).substr(0, plan_start + kept));
        fuzz::require(cut.has_value(), "a marker cut in its plan is read");
        fuzz::require(!cut->plan.has_value(), "a plan cut short is none");
        fuzz::require(appended_text(*cut) == written.substr(0, plan_start), "a cut plan keeps the appended files");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<MarkerRecord> record = read_marker_text(bytes);
    if (!record)
        return 0;
    const std::string written = text_of(*record);
    require_reads_back(*record, written);
    if (record->plan)
        require_cut_plan_is_none(written, appended_text(*record).size(), size);
    return 0;
}
