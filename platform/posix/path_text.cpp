// Paths as text on the POSIX systems: bytes, decoded for the user as the
// system's locale says.
#include "platform/path_text.h"

#include <QByteArray>
#include <QFile>

namespace kestran {

std::filesystem::path pathFromArgument(const std::string &argument) { return argument; }

std::string pathText(const std::filesystem::path &path) { return path.string(); }

std::filesystem::path toFilesystemPath(const QString &path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString toDisplayedPath(const std::filesystem::path &path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace kestran
