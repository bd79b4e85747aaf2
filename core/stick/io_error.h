#pragma once

#include "platform/error_number.h"

#include <string>

namespace kestran {

// "File not found", "Disk Full", ... or "Unknown Run-Time error : 150".
std::string InOutErrorMessage(int errorNumber);

// "File handling error occurred. Details: EInOutError/<message>", without the
// line break.
std::string FileErrorLine(int errorNumber);

}  // namespace kestran
