#pragma once

#include "platform/file_reading.h"

#include <array>
#include <filesystem>

namespace kestran {

// The three files found at a stick's root, in the order of ParameterFileNames.
using StickFiles = std::array<StickFile, 3>;

// Reads one file without following a link at its name and without waiting on
// a FIFO or device: only a regular file is read.
StickFile readStickFile(const std::filesystem::path &path);

// Reads the three parameter files at `root`.
StickFiles readStickFiles(const std::filesystem::path &root);

}  // namespace kestran
