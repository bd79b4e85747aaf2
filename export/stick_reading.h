#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kestran {

enum class StickFileState {
  Present,     // a regular file, read whole
  Missing,     // nothing at that name
  NotAFile,    // a link, folder, device or FIFO at that name; not opened for reading
  ReadFailed,  // it is there but could not be read
  TooLarge,    // a regular file larger than StickFileReadLimit; not read
};

struct StickFile {
  StickFileState state = StickFileState::Missing;
  std::string bytes;       // the whole content, when Present
  std::uint64_t size = 0;  // its size in bytes, when Present or TooLarge
  int errorNumber = 0;     // an io_error number, when ReadFailed
  // How many names the file has, when Present: more than one is a hard link
  // to another file, which the editor refuses to write.
  std::uint32_t links = 1;
};

// The three files found at a stick's root, in the order of ParameterFileNames.
using StickFiles = std::array<StickFile, 3>;

// Parameter files are a few bytes long; anything beyond this is not read, so a
// stick handed over with a huge file at one of the names cannot exhaust memory.
inline constexpr std::uint64_t StickFileReadLimit = 64 * 1024;

// Reads one file without following a link at its name and without waiting on
// a FIFO or device: only a regular file is read.
StickFile ReadStickFile(const std::filesystem::path &path);

// Reads the three parameter files at `root`.
StickFiles ReadStickFiles(const std::filesystem::path &root);

}  // namespace kestran
