#pragma once

#include <QString>

#include <filesystem>

class QFileDialog;

namespace kestran {

// Points the folder picker at the place that lists the computer's drives:
// This PC on Windows; elsewhere the first folder that exists of
// /run/media/$USER, /media/$USER, /media and /Volumes (where removable
// drives are mounted), else the file system root.
void PointPickerAtDrives(QFileDialog &picker);

// The root directory the parameter files go to for a folder chosen in the
// picker: for a path with a drive letter, its drive ("E:\backup\old" gives
// "E:\"); for any other path, the root of the mounted file system that holds
// it, so a stick mounted at /media/me/STICK gets the files at /media/me/STICK
// whatever subfolder was chosen.
QString ParameterRootFor(const QString &chosenPath);

// A path from Qt as the operating system's file API wants it.
std::filesystem::path ToFilesystemPath(const QString &path);

}  // namespace kestran
