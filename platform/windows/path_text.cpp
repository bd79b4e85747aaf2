// Paths as text on Windows: UTF-16 in the file API, UTF-8 on the command
// line, backslashes for the user.
#include "platform/path_text.h"

#include <QDir>

namespace kestran {

std::filesystem::path pathFromArgument(const std::string &argument) {
  return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

std::string pathText(const std::filesystem::path &path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::filesystem::path toFilesystemPath(const QString &path) {
  return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
}

QString toDisplayedPath(const std::filesystem::path &path) {
  return QDir::toNativeSeparators(QString::fromStdWString(path.native()));
}

}  // namespace kestran
