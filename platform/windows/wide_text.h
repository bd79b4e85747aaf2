#pragma once

#include <string>

namespace kestran {

// The UTF-8 form of a NUL-terminated text that Windows gave in UTF-16 (an
// argument, a system message, a device name); empty when it cannot be
// converted.
std::string utf8FromWide(const wchar_t *wide);

}  // namespace kestran
