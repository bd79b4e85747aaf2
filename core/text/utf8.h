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

// A control character of ASCII: C0 (U+0000 to U+001F, the tab and the line
// breaks among them) or DEL (U+007F). A DVB service name holds none.
constexpr bool isControlCharacter(char32_t c) { return c < 0x20 || c == 0x7F; }

// Whether `text` holds a control character other than a line break (which
// holdsLineBreak tells): in UTF-8 each is a byte of its own, never part of
// another character.
inline bool holdsControlCharacter(std::string_view text) {
  for (const char c : text) {
    if (c != '\r' && c != '\n' && isControlCharacter(static_cast<unsigned char>(c))) return true;
  }
  return false;
}

}  // namespace kestran
