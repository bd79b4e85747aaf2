#pragma once

#include <filesystem>
#include <string_view>

namespace kestran {

struct FileWriteResult {
  int errorNumber = 0;  // 0 when the file was written; else an io_error number
  bool ok() const { return errorNumber == 0; }
};

// Creates the file, or truncates it when it exists, writes the content, flushes
// it to the device and closes it.
//
// Only a regular file is ever written: a symbolic link (or any other reparse
// point), a folder or a device at that name fails as "Access denied", so a
// prepared stick cannot redirect the write to a file elsewhere on the computer.
// A failure while creating reports the system's reason; any failure while
// handing the bytes over (write, flush or close) reports "Disk Full".
FileWriteResult WriteParameterFile(const std::filesystem::path &path, std::string_view content);

}  // namespace kestran
