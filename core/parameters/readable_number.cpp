/*
 * Reads text as a signed 32-bit number in one pass: blanks, sign, base prefix, then digits to the
 * end. Any character that does not fit, a trailing blank included, makes the whole text unreadable
 * rather than ending the number early.
 */
#include "core/parameters/readable_number.h"

namespace kestran {
namespace {

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is above every base used here, so the one comparison with the base refuses letters and
  // signs as well as digits too high for the base, such as 8 in octal.
  return 99;
}

struct Radix {
  unsigned base;
  std::size_t prefixLength;
};

Radix radixAt(std::string_view rest) {
  // Tested before the single-character prefixes, because the leading 0 would otherwise count as a
  // decimal digit and the x after it would be refused.
  if (rest.starts_with("0x") || rest.starts_with("0X")) return {16, 2};
  if (rest.empty()) return {10, 0};
  switch (rest.front()) {
    case '$':
    case 'x':
    case 'X':
      return {16, 1};
    case '%':
      return {2, 1};
    case '&':
      return {8, 1};
    default:
      return {10, 0};
  }
}

}  // namespace

std::optional<std::int32_t> readWholeNumber(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;

  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  const Radix radix = radixAt(text.substr(pos));
  pos += radix.prefixLength;
  const std::string_view digits = text.substr(pos);
  // A sign or prefix alone, such as "-" or "$", is no number.
  if (digits.empty()) return std::nullopt;

  // Decimal may reach 2^31 for "-2147483648"; the other bases may fill 32 bits.
  const std::uint64_t limit =
      radix.base == 10 ? (negative ? 0x80000000ULL : 0x7FFFFFFFULL) : 0xFFFFFFFFULL;
  std::uint64_t magnitude = 0;
  for (char c : digits) {
    const int digit = digitValue(c);
    if (digit >= static_cast<int>(radix.base)) return std::nullopt;
    magnitude = magnitude * radix.base + static_cast<unsigned>(digit);
    // Checked after each digit, so the 64-bit product cannot overflow however long the text is.
    // "2147483648" is refused here, while "-2147483648" passes.
    if (magnitude > limit) return std::nullopt;
  }

  // Two's complement wrap: "$80000000" is INT32_MIN, "-$1" is -1.
  const std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

}  // namespace kestran
