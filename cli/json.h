#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestran::cli {

// A JSON string literal for `text`. Bytes that are not valid UTF-8 become
// U+FFFD, so the output is always valid JSON; scripts that need the exact
// bytes get them as hexadecimal (HexBytes) beside it.
std::string JsonString(std::string_view text);

// "54565a" for "TVZ".
std::string HexBytes(std::string_view bytes);

// Builds one JSON object on one line, members in the order added.
class JsonObject {
 public:
  JsonObject &add(std::string_view key, std::string_view text);
  JsonObject &add(std::string_view key, const char *text) { return add(key, std::string_view(text)); }
  JsonObject &add(std::string_view key, std::int64_t number);
  JsonObject &add(std::string_view key, int number) { return add(key, std::int64_t{number}); }
  JsonObject &add(std::string_view key, bool flag);
  // `json` is already JSON (an object or an array).
  JsonObject &addJson(std::string_view key, std::string_view json);
  std::string str() const { return text_ + "}"; }

 private:
  JsonObject &member(std::string_view key, std::string_view json);
  std::string text_ = "{";
};

// "[a,b,c]" from items that are already JSON.
std::string JsonArray(const std::vector<std::string> &items);

}  // namespace kestran::cli
