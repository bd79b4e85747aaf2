#include "cli/json.h"

#include "cli/visible_text.h"
#include "core/text/utf8.h"

#include <QByteArray>
#include <QJsonDocument>

#include <cstdio>

namespace kestran::cli {

QJsonValue jsonText(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QJsonValue jsonTextOrNull(std::string_view bytes) {
  return bytes.empty() ? QJsonValue(QJsonValue::Null) : jsonText(bytes);
}

QJsonValue hexBytes(std::string_view bytes) {
  return QString::fromLatin1(
      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex());
}

std::string jsonLine(const QJsonObject &object) {
  const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
  // Outside strings JSON is ASCII without DEL, so every character replaced
  // here lies in a string, where its \u escape means the same character.
  std::string_view rest(json.constData(), static_cast<std::size_t>(json.size()));
  std::string line;
  while (!rest.empty()) {
    const std::size_t length = std::max<std::size_t>(utf8SequenceLength(rest), 1);
    const std::string_view sequence = rest.substr(0, length);
    const std::optional<char32_t> hidden =
        sequence == "\x7F" ? std::optional<char32_t>(0x7F) : hiddenCharacter(sequence);
    if (hidden) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(*hidden));
      line += escaped;
    } else {
      line += sequence;
    }
    rest.remove_prefix(length);
  }
  return line + "\n";
}

}  // namespace kestran::cli
