#include "cli/visible_text.h"

#include "export/utf8.h"

#include <cstdio>

namespace kestran::cli {
namespace {

// Characters a terminal either acts on or draws as nothing, so that a value
// holding them would look like another: the C1 controls U+0080 to U+009F, the
// byte-order mark and the zero-width and direction marks.
bool IsHidden(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  if (sequence.size() == 2) return byte(0) == 0xC2 && byte(1) < 0xA0;
  if (sequence.size() != 3) return false;
  const unsigned codePoint = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
  return codePoint == 0xFEFF || (codePoint >= 0x200B && codePoint <= 0x200F) ||
         (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2060 && codePoint <= 0x2069);
}

#ifdef _WIN32
constexpr bool BackslashSeparatesFolders = true;
#else
constexpr bool BackslashSeparatesFolders = false;
#endif

std::string Visible(std::string_view bytes, bool backslashAsIs) {
  std::string shown;
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    const auto byte = static_cast<unsigned char>(bytes.front());
    if ((length > 1 && !IsHidden(bytes.substr(0, length))) ||
        (length == 1 && byte >= 0x20 && byte < 0x7F && (byte != '\\' || backslashAsIs))) {
      shown.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
      continue;
    }
    switch (byte) {
      case '\\': shown += "\\\\"; break;
      case '\r': shown += "\\r"; break;
      case '\n': shown += "\\n"; break;
      case '\t': shown += "\\t"; break;
      default: {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(byte));
        shown += escaped;
      }
    }
    bytes.remove_prefix(1);
  }
  return shown;
}

std::string Quoted(const std::string &shown) {
  // Appended, not "'" + string: GCC 12 at -O2 warns falsely on that form.
  std::string quoted(1, '\'');
  return quoted.append(shown).append(1, '\'');
}

}  // namespace

std::string VisibleBytes(std::string_view bytes) { return Visible(bytes, false); }

std::string QuotedVisible(std::string_view bytes) { return Quoted(Visible(bytes, false)); }

std::string QuotedPath(std::string_view bytes) { return Quoted(Visible(bytes, BackslashSeparatesFolders)); }

std::string VisibleName(std::string_view bytes) {
  std::size_t padding = 0;
  while (padding < bytes.size() && bytes[bytes.size() - 1 - padding] == ' ') ++padding;
  std::string shown = VisibleBytes(bytes.substr(0, bytes.size() - padding));
  for (std::size_t i = 0; i < padding; ++i) shown += PaddingMark;
  return shown;
}

}  // namespace kestran::cli
