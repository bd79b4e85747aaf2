#pragma once

#include "platform/file_reading.h"

#include <array>
#include <cstdint>
#include <filesystem>

namespace kestran {

// A parameter file as found on a stick, and what stands at its name.
using StickFile = FileAtName;
using StickFileState = FileAtNameState;

// Parameter files are a few bytes long; anything beyond this is not read, so a
// stick handed over with a huge file at one of the names cannot exhaust memory.
inline constexpr std::uint64_t StickFileReadLimit = std::uint64_t{64} * 1024;

// The three files found at a stick's root, in the order of ParameterFileNames.
using StickFiles = std::array<StickFile, 3>;

// Reads one file without following a link at its name and without waiting on
// a FIFO or device: only a regular file is read.
StickFile readStickFile(const std::filesystem::path &path);

// Reads the three parameter files at `root`.
StickFiles readStickFiles(const std::filesystem::path &root);

}  // namespace kestran
