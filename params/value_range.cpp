/*
 * Parses a text as a whole number and tests it against both bounds, inclusive; an unreadable text
 * carries the value 0.
 */
#include "params/value_range.h"

#include "params/readable_number.h"

namespace kestran {

RangeCheck CheckWholeNumberInRange(std::string_view text, int first, int last) {
  const std::optional<std::int32_t> value = ReadWholeNumber(text);
  if (!value) return {RangeVerdict::Unreadable, 0};
  const bool inRange = *value >= first && *value <= last;
  return {inRange ? RangeVerdict::InRange : RangeVerdict::OutOfRange, *value};
}

}  // namespace kestran
