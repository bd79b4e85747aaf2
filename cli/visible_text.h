#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestran::cli {

// The bytes of a file as one line a person can read: printable text and
// well-formed UTF-8 as they are; a backslash, line breaks, tabs, other
// control characters and bytes that are not UTF-8 as escapes ("\\", "\r",
// "\n", "\t", "\x1b", "\xff").
std::string visibleBytes(std::string_view bytes);

// The character that the well-formed UTF-8 `sequence` (one character) holds
// when it is one a terminal acts on or draws as nothing, so that a text
// holding it would look like another (C1 controls, invisible and direction
// marks, line separators); nothing for any other character.
std::optional<char32_t> hiddenCharacter(std::string_view sequence);

// visibleBytes between single quotes, for messages.
std::string quotedVisible(std::string_view bytes);

// A folder as visibleBytes, except that on Windows a backslash is the folder
// separator and is shown as it is (Windows names hold no control characters
// for it to be mistaken for). Every path printed goes through this: a
// stick's label becomes its mount folder's name, so a path is outside input.
std::string visiblePath(std::string_view bytes);

// visiblePath between single quotes, for messages.
std::string quotedPath(std::string_view bytes);

// The service name as visibleBytes, with each blank of its padding (the
// blanks at the end) shown as PaddingMark.
inline constexpr std::string_view PaddingMark = "\xC2\xB7";  // a middle dot
std::string visibleName(std::string_view bytes);

}  // namespace kestran::cli
