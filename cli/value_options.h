#pragma once

#include "cli/arguments.h"

#include <string>
#include <string_view>

namespace kestran::cli {

inline constexpr OptionDefinition JsonOption{"json", 'j', "",
                                             "print the result as one line of JSON"};
// The system's own words for why an eject did not happen (D-Bus' when no
// disk service answers, UDisks' for a device it does not know) are for
// whoever looks into it, not the technician's line; the JSON always holds
// them. A failure's words hold its reason anyway: it is the only one.
inline constexpr OptionDefinition VerboseOption{
    "verbose", 0, "", "with an eject that did not happen, give the system's own words too"};

// A value given on the command line, checked by the window's rules.
struct CheckedValue {
  int value = 0;        // the number read, for the profile
  std::string refusal;  // empty when accepted; else names the option and the rule
};

// A profile: a readable whole number from 1 to 99. `shownAs` names where it
// came from ("--profile", "profile").
CheckedValue checkProfile(std::string_view text, std::string_view shownAs);

// A TS ID or Service ID, written to the stick as given: checkIdentifierText,
// the rule `show` holds the files to.
CheckedValue checkIdentifier(std::string_view text, std::string_view option,
                             std::string_view field);

// A service name: checkServiceNameText, the rule `show` holds the name to.
CheckedValue checkServiceName(std::string_view text, std::string_view option);

}  // namespace kestran::cli
