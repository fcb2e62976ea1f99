#pragma once
// Reading a spectrum file back into the store of loaded spectra. Each spectrum is a title line
// followed by its counts; the layout of the counts is found from the lines themselves (fixed
// columns, an optional header record per spectrum, or free-form counts separated by commas or
// TABs, repeat counts such as "1960*0" included). Lines may end in LF, CR LF or CR CR LF. All
// spectra are read with the channel count of the first, at most 100 of them; a spectrum whose
// first count line the first spectrum's columns do not take whole (the generator widens the
// columns of a spectrum with a count past eight digits) is read in the columns of its own first
// line, and one that no columns read is bad data. Short trailer lines
// after a spectrum are passed over, a spectrum that runs into text can be repaired on request,
// and counts with decimals are written again as whole counts, when the user says Yes to the
// question, into a converted file beside the spectrum file ("run.txt" gives
// "run_converted.dat"), whose name then replaces the caller's file name. The work of a load is
// bounded by what the file holds: beyond 2^23 values (channels times spectra) a file must hold a
// character per value. A file from which no spectrum can be read says so in one message, but for
// a name that holds no file at all (a run not made yet).

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::string_view converted_file_suffix = "_converted.dat";

// Loads the spectrum file into loaded_spectra(); every call first empties the store.
//   unit           the unit to read on (the callers give unit::read_files)
//   file           the spectrum file (blank-padded); replaced by the converted file's name when a
//                  converted file is written
//   channel_count  channels per spectrum, 0 when nothing is loaded (the callers give
//                  loaded_spectra().loaded_nchan itself; the store's field is set as well)
//   data_layout    the integer layout of the data lines, for information
//   quiet          no question on bad data (the file is then refused with one message) and no
//                  warning when the converted file cannot be written; then the store is left
//                  empty instead
// Warnings and the repair question go through warn() and ask_yn().
void load_spectrum_file(int unit, std::string& file, std::int32_t& channel_count, std::string& data_layout,
                        bool quiet);

} // namespace vantrel
