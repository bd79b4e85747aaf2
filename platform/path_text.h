#pragma once

#include <QString>

#include <filesystem>
#include <string>

namespace kestran {

// A path given on the command line (UTF-8 on Windows, the bytes given
// elsewhere) as the file API wants it, and back.
std::filesystem::path PathFromArgument(const std::string &argument);
std::string PathText(const std::filesystem::path &path);

// A path from Qt as the operating system's file API wants it.
std::filesystem::path ToFilesystemPath(const QString &path);

// A path from the file API as the user should read it, with the system's
// separators.
QString ToDisplayedPath(const std::filesystem::path &path);

}  // namespace kestran
