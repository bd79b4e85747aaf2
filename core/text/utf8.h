#pragma once

#include <cstddef>
#include <string_view>

namespace kestran {

// The length of the well-formed UTF-8 sequence at the start of `text` (1 to
// 4), or 0 when it starts with a byte that begins no well-formed sequence:
// a stray continuation byte, an overlong form, a surrogate, a code point
// above U+10FFFF or a sequence cut short. Empty text gives 0.
std::size_t utf8SequenceLength(std::string_view text);

bool isValidUtf8(std::string_view text);

// How many UTF-16 code units the well-formed UTF-8 `text` takes: a character
// beyond U+FFFF counts twice, as a text box counts it.
std::size_t utf16Length(std::string_view text);

// The UTF-8 byte-order mark, which the modulator would read as part of a value.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Whether `text` holds a carriage return or a line feed.
inline bool holdsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace kestran
