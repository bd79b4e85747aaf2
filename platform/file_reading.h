#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kestran {

// What stands at a name, as far as reading it goes.
enum class FileAtNameState {
  Present,     // a regular file, read whole
  Missing,     // nothing at that name
  NotAFile,    // a link, folder, device or FIFO at that name; not opened for reading
  ReadFailed,  // it is there but could not be read
  TooLarge,    // a regular file larger than the limit it was read with; not read
};

struct FileAtName {
  FileAtNameState state = FileAtNameState::Missing;
  std::string bytes;       // the whole content, when Present
  std::uint64_t size = 0;  // its size in bytes, when Present or TooLarge
  int errorNumber = 0;     // an io_error number, when ReadFailed
  // How many names the file has, when Present: more than one is a hard link
  // to another file.
  std::uint32_t links = 1;
};

// What is at `path`, read as the system finds it: a regular file is read
// whole, up to one buffer past `limit` bytes (TooLarge when it says it is
// longer), so that a huge file cannot exhaust memory; nothing else is opened
// for reading. A link at the name is not followed, and a FIFO or device there
// is not waited on. Each system's way lives in platform/<system>/file_reading.cpp.
FileAtName readAtName(const std::filesystem::path &path, std::uint64_t limit);

}  // namespace kestran
