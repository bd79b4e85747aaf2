#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kestran {

// The modulator reads these three files from the root of the stick, in this
// order, with exactly this mixed case.
inline constexpr std::array<std::string_view, 3> ParameterFileNames{"ProgName.txt", "SID.txt",
                                                                    "TSID.txt"};

// "ProgName.txt" always holds exactly this many bytes.
inline constexpr std::size_t NameFieldWidth = 11;

// The bytes of the three files, in the order of ParameterFileNames.
using ParameterContents = std::array<std::string, 3>;

// The rules a service name must meet to be saved, as the window's box holds
// it: what breaks each.
struct ServiceNameFaults {
  bool notUtf8 = false;
  bool tooLong = false;           // more than NameFieldWidth bytes
  bool lineBreak = false;         // a carriage return or line feed anywhere
  bool controlCharacter = false;  // any other control character (NUL, tab, DEL, ...)
  bool byteOrderMark = false;     // at its start, where the modulator would read it as text
  bool any() const { return notUtf8 || tooLong || lineBreak || controlCharacter || byteOrderMark; }
  // A control character, which no service name holds, whatever its length.
  bool forbiddenCharacter() const { return lineBreak || controlCharacter; }
};

// Checks `name` against the rules a saved name meets, those of the window's
// box: valid UTF-8 of at most NameFieldWidth bytes (so whole characters, and
// never more than the box's NameMaxCharacters), with no line break, no
// other control character (isControlCharacter) and no byte-order mark at
// its start. The same rules judge a name given to be
// written and a ProgName.txt found on a stick.
ServiceNameFaults checkServiceNameText(std::string_view name);

// The service name as UTF-8 fitted to NameFieldWidth bytes: cut after the last
// whole character that fits, then padded with blanks.
std::string fitServiceName(std::string_view utf8Name);

// Builds the three contents from the box texts (all UTF-8). The identifiers are
// written as they stand, with no line break.
ParameterContents buildParameterContents(std::string_view serviceName, std::string_view serviceId,
                                         std::string_view tsId);

}  // namespace kestran
