#pragma once

#include "platform/error_number.h"

#include <string>

namespace kestran {

// "File not found", "Disk Full", ... or "Unknown Run-Time error : 150".
std::string inOutErrorMessage(int errorNumber);

// "File handling error occurred. Details: EInOutError/<message>", without the
// line break.
std::string fileErrorLine(int errorNumber);

}  // namespace kestran
