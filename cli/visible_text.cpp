/*
 * Makes bytes from outside fit to show on one line. One loop walks the bytes, copies printable
 * text and well-formed UTF-8, and escapes the rest; the public functions differ only in how they
 * treat backslashes, quotes and trailing blanks. The test for hidden characters is public as well,
 * so that other output can escape the same set.
 */
#include "cli/visible_text.h"

#include "core/text/utf8.h"

#include <cstdio>
#include <filesystem>

namespace kestran::cli {
namespace {

// Joins the payload bits of one UTF-8 sequence without checking them, so the sequence must be well
// formed and not empty. For the bytes C2 B7 it gives 0x02 << 6 | 0x37, which is 0xB7.
char32_t codePoint(std::string_view sequence) {
  const auto byte = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(sequence[i]));
  };
  switch (sequence.size()) {
    case 1:
      return byte(0);
    case 2:
      return (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    case 3:
      return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    default:
      return (byte(0) & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 |
             (byte(3) & 0x3Fu);
  }
}

}  // namespace

std::optional<char32_t> hiddenCharacter(std::string_view sequence) {
  // Single bytes are left to the caller: escapedVisible tests the ASCII controls and DEL itself.
  // This also keeps an empty sequence away from codePoint.
  if (sequence.size() < 2) return std::nullopt;
  const char32_t c = codePoint(sequence);
  // The C1 controls, the soft hyphen, the Arabic letter mark, the zero-width
  // and direction marks, the line and paragraph separators (a line break to
  // some terminals) and the byte-order mark.
  const bool hidden = (c >= 0x80 && c <= 0x9F) || c == 0xAD || c == 0x061C ||
                      (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
                      (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
  return hidden ? std::optional<char32_t>(c) : std::nullopt;
}

namespace {

// Where the system's own separator is a backslash (Windows).
constexpr bool BackslashSeparatesFolders = std::filesystem::path::preferred_separator == '\\';

std::string escapedVisible(std::string_view bytes, bool backslashAsIs) {
  std::string shown;
  while (!bytes.empty()) {
    const std::size_t length = utf8SequenceLength(bytes);
    const auto byte = static_cast<unsigned char>(bytes.front());
    // Copied whole are a longer sequence that is not hidden and a printable ASCII byte. Anything
    // else falls through to the escapes below.
    if ((length > 1 && !hiddenCharacter(bytes.substr(0, length))) ||
        (length == 1 && byte >= 0x20 && byte < 0x7F && (byte != '\\' || backslashAsIs))) {
      shown.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
      continue;
    }
    switch (byte) {
      case '\\':
        shown += "\\\\";
        break;
      case '\r':
        shown += "\\r";
        break;
      case '\n':
        shown += "\\n";
        break;
      case '\t':
        shown += "\\t";
        break;
      default: {
        // Room for the backslash, the x, two hexadecimal digits and the closing null, 5 bytes in
        // all.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(byte));
        shown += escaped;
      }
    }
    // Only one byte is taken, even from a longer sequence, so a hidden character is escaped byte
    // by byte: U+200B becomes \xe2\x80\x8b.
    bytes.remove_prefix(1);
  }
  return shown;
}

std::string quotedText(const std::string &shown) {
  // Appended, not "'" + string: GCC 12 at -O2 warns falsely on that form.
  std::string quoted(1, '\'');
  return quoted.append(shown).append(1, '\'');
}

}  // namespace

std::string visibleBytes(std::string_view bytes) { return escapedVisible(bytes, false); }

std::string quotedVisible(std::string_view bytes) {
  return quotedText(escapedVisible(bytes, false));
}

std::string visiblePath(std::string_view bytes) {
  return escapedVisible(bytes, BackslashSeparatesFolders);
}

std::string quotedPath(std::string_view bytes) { return quotedText(visiblePath(bytes)); }

// Counts the blanks at the end first, so that blanks inside the name stay as they are. "TV ZEK 5"
// padded to 11 bytes is shown with three marks after it; a name of blanks alone becomes marks
// only.
std::string visibleName(std::string_view bytes) {
  std::size_t padding = 0;
  while (padding < bytes.size() && bytes[bytes.size() - 1 - padding] == ' ') ++padding;
  std::string shown = visibleBytes(bytes.substr(0, bytes.size() - padding));
  for (std::size_t i = 0; i < padding; ++i) shown += PaddingMark;
  return shown;
}

}  // namespace kestran::cli
