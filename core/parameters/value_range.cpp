#include "core/parameters/value_range.h"

#include "core/parameters/readable_number.h"

namespace kestran {

RangeCheck checkWholeNumberInRange(std::string_view text, int first, int last) {
  const std::optional<std::int32_t> value = readWholeNumber(text);
  if (!value) return {RangeVerdict::Unreadable, 0};
  const bool inRange = *value >= first && *value <= last;
  return {inRange ? RangeVerdict::InRange : RangeVerdict::OutOfRange, *value};
}

RangeCheck checkIdentifierText(std::string_view text) {
  RangeCheck check = checkWholeNumberInRange(text, IdentifierFirst, IdentifierLast);
  // A readable number is written in ASCII, so its bytes are its characters.
  if (check.verdict == RangeVerdict::InRange && text.size() > IdentifierMaxCharacters)
    check.verdict = RangeVerdict::TooLong;
  return check;
}

}  // namespace kestran
