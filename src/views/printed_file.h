#pragma once
// A document printed to a file (Vantrel.pdf where no printer is installed) is written as every
// file of the program: the printer writes a temporary file of the user's alone beside it, which
// takes the file's place, with the old file's mode, owner and ACL, only once the document is
// ended, closed and on the disk; the folder's new entry reaches the disk after. A document that
// fails at any step, or is dropped, leaves the old file as it was and no temporary file behind.
// A printer that prints to no file is left as it is.

#include <memory>

#include "platform/printer_host.h"

namespace vantrel::views {

std::unique_ptr<platform::Printer> printing_through_a_temporary_file(std::unique_ptr<platform::Printer> printer);

} // namespace vantrel::views
