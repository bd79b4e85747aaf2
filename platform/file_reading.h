#pragma once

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

// Parameter files are a few bytes long; anything beyond this is not read, so a
// stick handed over with a huge file at one of the names cannot exhaust memory.
inline constexpr std::uint64_t StickFileReadLimit = 64 * 1024;

// What is at `path`, read as the system finds it: a regular file is read
// whole, up to one buffer past StickFileReadLimit; nothing else is opened for
// reading. A link at the name is not followed, and a FIFO or device there is
// not waited on. Each system's way lives in platform/<system>/file_reading.cpp.
StickFile readAtName(const std::filesystem::path &path);

}  // namespace kestran
