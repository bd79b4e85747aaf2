#include "cli/json.h"

#include "export/utf8.h"

#include <cstdio>

namespace kestran::cli {

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) {
      json += "\\ufffd";
      text.remove_prefix(1);
      continue;
    }
    const char c = text.front();
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (length == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      json += escaped;
    } else {
      json.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return json + "\"";
}

std::string HexBytes(std::string_view bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += Digits[byte >> 4];
    hex += Digits[byte & 0x0F];
  }
  return hex;
}

JsonObject &JsonObject::member(std::string_view key, std::string_view json) {
  if (text_.size() > 1) text_ += ',';
  text_ += JsonString(key) + ":";
  text_ += json;
  return *this;
}

JsonObject &JsonObject::add(std::string_view key, std::string_view text) { return member(key, JsonString(text)); }

JsonObject &JsonObject::add(std::string_view key, std::int64_t number) {
  return member(key, std::to_string(number));
}

JsonObject &JsonObject::add(std::string_view key, bool flag) { return member(key, flag ? "true" : "false"); }

JsonObject &JsonObject::addJson(std::string_view key, std::string_view json) { return member(key, json); }

std::string JsonArray(const std::vector<std::string> &items) {
  std::string json = "[";
  for (std::size_t i = 0; i < items.size(); ++i) json += (i ? "," : "") + items[i];
  return json + "]";
}

}  // namespace kestran::cli
