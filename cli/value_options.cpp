#include "cli/value_options.h"

#include "cli/visible_text.h"
#include "core/stick/parameter_files.h"
#include "core/parameters/value_range.h"

namespace kestran::cli {
namespace {

// The value is quoted in its escaped form, so a line break in it cannot split the message. For
// "100" the result begins: profile '100' refused: the profile must be a whole number.
CheckedValue refusal(std::string_view option, std::string_view text, std::string_view rule) {
  return {0, std::string(option) + " " + quotedVisible(text) + " refused: " + std::string(rule)};
}

}  // namespace

CheckedValue checkProfile(std::string_view text, std::string_view shownAs) {
  const RangeCheck check = checkWholeNumberInRange(text, ProfileFirst, ProfileLast);
  if (check.verdict != RangeVerdict::InRange)
    return refusal(shownAs, text,
                   "the profile must be a whole number from " + std::to_string(ProfileFirst) +
                       " to " + std::to_string(ProfileLast));
  return {check.value, {}};
}

// On acceptance only the empty refusal counts: the value stays 0 and is not the number read, since
// the identifier is used as the text that was given.
CheckedValue checkIdentifier(std::string_view text, std::string_view option,
                             std::string_view field) {
  if (checkIdentifierText(text).verdict != RangeVerdict::InRange)
    return refusal(option, text,
                   "the " + std::string(field) + " must be a whole number from " +
                       std::to_string(IdentifierFirst) + " to " + std::to_string(IdentifierLast) +
                       " of at most " + std::to_string(IdentifierMaxCharacters) + " characters");
  return {};
}

CheckedValue checkServiceName(std::string_view text, std::string_view option) {
  if (checkServiceNameText(text).any())
    return refusal(option, text,
                   "the service name must be UTF-8 text of at most " +
                       std::to_string(NameFieldWidth) +
                       " bytes (as the window's box holds it: an accented letter takes two),"
                       " without line breaks or other control characters, and without a"
                       " byte-order mark");
  return {};
}

}  // namespace kestran::cli
