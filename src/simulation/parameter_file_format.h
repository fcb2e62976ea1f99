#pragma once
// The simulation parameter file (.sim): what the writer and the reader share. The writer always
// produces the tagged layout: a header record, then one block of tagged lines per dataset, each
// block closed by an empty record. The reader also takes the older untagged layout, which
// nothing writes any more.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The header record is this text followed by the title without its trailing blanks.
inline constexpr std::string_view parameter_header_text = "SIMULATION PARAMETERS: ";
// What a blank title is saved as.
inline constexpr std::string_view untitled_title = "Untitled";
// Where a save goes first, in the folder of its target.
inline constexpr std::string_view temporary_save_name = "Vantrel$$.tmp";
inline constexpr std::string_view temporary_save_stem = "Vantrel$$";

// Widths of the tagged line: the tag field, the value field that the comment follows, and the
// part of a line the reader looks at.
inline constexpr std::size_t tag_field_width = 7;
inline constexpr std::size_t tag_match_width = 6;
inline constexpr std::size_t value_field_width = 40;
inline constexpr std::size_t value_text_length = 200;
inline constexpr std::size_t parameter_line_length = 200;
// The header's title field, and how many characters of the header record the title rule sees.
inline constexpr std::size_t header_title_length = 80;

// Limits of the two counts and of the next spectrum number.
inline constexpr int min_count = 1;
inline constexpr int min_next_number = 1;
inline constexpr int max_next_number = 99999;

enum class ParameterTag {
    nchan, area, backgr, t0, chatim, kg, fwhm, omega, dp0, k0, ta, sigma, rint, ix, nspec, autonr, nextnr
};

struct TagInfo {
    ParameterTag tag;
    std::string_view name;
    std::string_view comment;   // empty for the AUTONR record, which has no value and no comment
};

// Every tag with its comment, in the order the writer writes them within a block.
inline constexpr std::array<TagInfo, 17> parameter_tags{{
    {ParameterTag::nchan, "NCHAN", "! Number of channels"},
    {ParameterTag::area, "AREA", "! Area without background"},
    {ParameterTag::backgr, "BACKGR", "! Background"},
    {ParameterTag::t0, "T0", "! Time-zero T0"},
    {ParameterTag::chatim, "CHATIM", "! Time (ns) per channel width"},
    {ParameterTag::kg, "KG", "! Number of Gaussians in resolution function"},
    {ParameterTag::fwhm, "FWHM", "! FWHMs (ns) of the Gaussians"},
    {ParameterTag::omega, "OMEGA", "! Gaussian intensities (%) - must add up to 100"},
    {ParameterTag::dp0, "DP0", "! Shifts (ns) of the Gaussians"},
    {ParameterTag::k0, "K0", "! Number of lifetimes"},
    {ParameterTag::ta, "TA", "! Lifetimes (ns)"},
    {ParameterTag::sigma, "SIGMA", "! Log-normal standard deviation (0=no broadening)"},
    {ParameterTag::rint, "RINT", "! Lifetime intensities (%) - must add up to 100"},
    {ParameterTag::ix, "IX", "! Initial random integer"},
    {ParameterTag::nspec, "NSPEC", "! Number of simulated spectra"},
    {ParameterTag::autonr, "AUTONR", ""},
    {ParameterTag::nextnr, "NEXTNR", "! Number of first spectrum"},
}};

const TagInfo& tag_info(ParameterTag tag);

// The tag that a tag field names: its first 6 characters, blank-padded, must equal a tag name
// exactly (upper case). Anything else, an empty field included, is no tag.
std::optional<ParameterTag> find_tag(std::string_view tag_field);

// Splits a line into its tag field (up to the first blank, cut or blank-padded to 6 characters)
// and the rest from that blank on, leading blanks removed.
struct SplitLine {
    std::string tag_field;
    std::string rest;
};
SplitLine split_tagged_line(std::string_view line);

// The header record of a title (its trailing blanks dropped).
std::string header_record(std::string_view title);

// The title a header record holds, without trailing blanks. A record beginning "SIMULATION"
// holds the title after the first ":" of its first 80 characters, leading blanks removed, up to
// 80 characters (so a title of full length comes back whole); without a ":" the first 80
// characters are the title, and so they are for a record that does not begin "SIMULATION".
// A CR in it becomes a blank (see one_line_title).
std::string title_from_header(std::string_view record);

// The title as the set holds it: it stands in every spectrum's title line, in the control files'
// title records and in the header record, where a CR or LF would end the record early for the
// programs that read them, so each becomes a blank.
std::string one_line_title(std::string_view title);

// The value text as it goes into a tagged line: leading and trailing blanks removed, runs of
// blanks made one, letters upper-cased, and trailing zeros removed from each number that has a
// point and no exponent (the point stays): "  0.1800   1.0000" becomes "0.18 1.".
std::string tidy_value_text(std::string_view text);

// The value piece of a tagged line: the tidied value blank-padded to 40 characters, or followed
// by one blank when it has 40 characters or more, so the comment starts in column 48.
std::string value_field(std::string_view tidied_value);

// A whole tagged line: tag field, value field, comment without trailing blanks.
std::string tagged_line(std::string_view tag, std::string_view value_text, std::string_view comment);

// The older untagged layout keeps a comment after "!" on most records: everything from the
// first "!" on becomes blanks.
void cut_comment(std::string& line);

// The next spectrum number, clamped to 1 to 99999.
int clamp_next_number(int next_number);

} // namespace vantrel
