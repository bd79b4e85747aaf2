#pragma once

#include <string>
#include <string_view>

namespace kestran {

// The UTF-8 form of a NUL-terminated text that Windows gave in UTF-16 (an
// argument, a system message, a device name); empty when it cannot be
// converted.
std::string utf8FromWide(const wchar_t *wide);

// The UTF-16 form of UTF-8 text, for Windows' wide calls; a sequence that is
// no UTF-8 becomes U+FFFD.
std::wstring wideFromUtf8(std::string_view utf8);

}  // namespace kestran
