#pragma once
// A free name for a temporary parameter file beside a given base name.

#include <string>
#include <string_view>

namespace vantrel {

// Tries base.tmp, base_01.tmp ... base_99.tmp (base without its trailing blanks) and returns the
// first name under which nothing exists, blank-padded to 260. When all 100 exist it warns
// "You already have 100 temporary parameter files - clean up please" and returns 260 blanks; a
// name longer than 260 characters is refused with a warning and also gives blanks.
std::string next_tmp(std::string_view base);

} // namespace vantrel
