#pragma once

// A second, separately written reading of the readable whole number, for the
// fuzz target to hold the real one against. It leans on std::from_chars and a
// prefix table instead of a digit loop, so a slip in one is unlikely to be
// repeated in the other.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace kestran::fuzz {

inline std::optional<std::int32_t> modelReadWholeNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);

  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }

  struct Prefix {
    std::string_view text;
    int base;
  };
  // Longest first: "0x1" is hexadecimal 1, never decimal 0 and a stray "x1".
  static constexpr Prefix Prefixes[] = {{"0x", 16}, {"0X", 16}, {"$", 16}, {"x", 16},
                                        {"X", 16},  {"%", 2},   {"&", 8}};
  int base = 10;
  for (const Prefix &prefix : Prefixes) {
    if (text.starts_with(prefix.text)) {
      base = prefix.base;
      text.remove_prefix(prefix.text.size());
      break;
    }
  }
  if (text.empty()) return std::nullopt;

  // For an unsigned type from_chars takes digits only: no sign, no blank, no prefix.
  std::uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;

  if (base == 10) {
    const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
    if (magnitude > limit) return std::nullopt;
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(value);
  }
  if (magnitude > 0xFFFFFFFFULL) return std::nullopt;
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = ~bits + 1u;
  std::int32_t value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace kestran::fuzz
