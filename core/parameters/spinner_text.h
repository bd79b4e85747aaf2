#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestran {

// How the profile spinner reads the number in its box: blanks and control
// characters are dropped at both ends, every `groupSeparator` (the regional
// thousands separator) is removed, and what is left must be a readable whole
// number.
std::optional<std::int32_t> readSpinnerText(std::string_view text, std::string_view groupSeparator);

}  // namespace kestran
