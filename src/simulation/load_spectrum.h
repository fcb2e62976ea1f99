#pragma once
// One entry of the spectrum list: its file loaded into the store when it is not loaded yet, and
// its list spectrum taken into the buffer with its logarithms for a logarithmic plot.

namespace vantrel {

// List entry k (from 1). Nothing happens for k below 1 or beyond the store's 100 columns. The
// entry's file is loaded (not quiet) unless its flag says not to or it is the loaded file; then,
// while channels are loaded, spectrum_buffer becomes column k of list_spectra and log_spectrum
// the base-10 logarithms of its loaded_nchan first counts, each count taken as at least 0.5.
void load_spectrum(int k);

} // namespace vantrel
