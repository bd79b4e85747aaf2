/*
 * Cleans the text of a spinner before the shared number rule reads it: trims both ends, then
 * removes the group separators. With "." as separator, " 1.234 " is read as 1234.
 */
#include "core/parameters/spinner_text.h"

#include "core/parameters/readable_number.h"

#include <string>

namespace kestran {

std::optional<std::int32_t> readSpinnerText(std::string_view text,
                                            std::string_view groupSeparator) {
  // The cast keeps bytes from 128 up from comparing as negative, which would trim parts of UTF-8
  // characters.
  const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);

  std::string cleaned(text);
  // An empty separator would be found at the same place without end, as erasing it removes
  // nothing.
  if (!groupSeparator.empty()) {
    // The search goes on from the same position, since erasing moves the following text there.
    for (std::size_t at = cleaned.find(groupSeparator); at != std::string::npos;
         at = cleaned.find(groupSeparator, at))
      cleaned.erase(at, groupSeparator.size());
  }
  return readWholeNumber(cleaned);
}

}  // namespace kestran
