#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include <string>
#include <string_view>

namespace kestran::cli {

// A text member: `bytes` as UTF-8, each byte that is not valid UTF-8 as
// U+FFFD, so the output is always valid JSON; scripts that need the exact
// bytes get them as hexadecimal (hexBytes) beside it.
QJsonValue jsonText(std::string_view bytes);

// jsonText, or null for empty bytes: a fact the system did not tell.
QJsonValue jsonTextOrNull(std::string_view bytes);

// "54565a" for "TVZ".
QJsonValue hexBytes(std::string_view bytes);

// `object` as one line of compact JSON with its line break. Qt writes DEL,
// the C1 controls and the invisible and direction marks as they are; here
// they are \u escapes (the same characters visibleBytes escapes), so that
// JSON read on a terminal cannot act on it or hide what a value holds.
std::string jsonLine(const QJsonObject &object);

}  // namespace kestran::cli
