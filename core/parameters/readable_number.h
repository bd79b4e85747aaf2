#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestran {

// Reads the whole text of a box as a signed 32-bit whole number, the one rule
// shared by the exit checks, the spinner and the Save command's check.
//
// Accepted: leading blanks and tabs, then an optional "+" or "-", then either
// decimal digits or digits in another base after its prefix: "$", "x", "X",
// "0x", "0X" hexadecimal, "%" binary, "&" octal. The digits must run to the
// end of the text; leading zeros are fine. A decimal value must lie in the
// signed 32-bit range; a value in another base may use all 32 bits and is then
// taken as signed ("$FFFFFFFF" is -1).
std::optional<std::int32_t> readWholeNumber(std::string_view text);

}  // namespace kestran
