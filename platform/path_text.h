#pragma once

#include <QString>

#include <filesystem>
#include <string>

namespace kestran {

// A path given on the command line (UTF-8 on Windows, the bytes given
// elsewhere) as the file API wants it, and back.
std::filesystem::path pathFromArgument(const std::string &argument);
std::string pathText(const std::filesystem::path &path);

// A path from Qt as the operating system's file API wants it.
std::filesystem::path toFilesystemPath(const QString &path);

// A path from the file API as the user should read it, with the system's
// separators.
QString toDisplayedPath(const std::filesystem::path &path);

}  // namespace kestran
