#pragma once

#include <cstdint>
#include <string_view>

namespace kestran {

// The ranges the window holds its boxes to: the profile spinner runs from 1 to
// 99, and the exit checks with the four-character boxes keep TS ID and Service
// ID between 1 and 9999.
inline constexpr int ProfileFirst = 1;
inline constexpr int ProfileLast = 99;
inline constexpr int IdentifierFirst = 1;
inline constexpr int IdentifierLast = 9999;

// The most characters (UTF-16 code units, as the window's boxes count them)
// the service name and identifier boxes hold.
inline constexpr int NameMaxCharacters = 11;
inline constexpr int IdentifierMaxCharacters = 4;

// TooLong only comes from checkIdentifierText: a number in range whose text
// is longer than the box that would hold it.
enum class RangeVerdict { InRange, Unreadable, OutOfRange, TooLong };

struct RangeCheck {
  RangeVerdict verdict;
  std::int32_t value;  // the number read; 0 when unreadable
};

// Reads `text` as a readable whole number and checks that it lies within
// first..last.
RangeCheck checkWholeNumberInRange(std::string_view text, int first, int last);

// The text of a TS ID or Service ID as the window's box holds it and saves
// it: a readable whole number from IdentifierFirst to IdentifierLast of at
// most IdentifierMaxCharacters characters. Whatever writes or checks an
// identifier uses this, so that nothing passes one and fails the other.
RangeCheck checkIdentifierText(std::string_view text);

}  // namespace kestran
