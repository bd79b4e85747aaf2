#pragma once

#include <QString>

#include <filesystem>

class QFileDialog;

namespace kestran {

// Points the folder picker at the place that lists the computer's drives:
// This PC on Windows; elsewhere DrivesFolder(), where removable drives are
// mounted.
void PointPickerAtDrives(QFileDialog &picker);

// A path from Qt as the operating system's file API wants it.
std::filesystem::path ToFilesystemPath(const QString &path);

// A path from the file API as the user should read it, with the system's
// separators.
QString ToDisplayedPath(const std::filesystem::path &path);

}  // namespace kestran
