#include "export/io_error.h"

#include <cerrno>
#include <cstdio>

namespace kestran {
namespace {

const char *KnownMessage(int errorNumber) {
  switch (errorNumber) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "Access denied";
    case 6: return "Invalid file handle";
    case 15: return "Invalid drive specified";
    case 100: return "Read past end of file";
    case 101: return "Disk Full";
    case 102: return "File not assigned";
    case 103: return "File not open";
    case 104: return "File not open for input";
    case 105: return "File not open for output";
    case 106: return "Invalid input";
    case io_error::ReadBackDiffers: return "Read back differs";
    default: return nullptr;
  }
}

}  // namespace

std::string InOutErrorMessage(int errorNumber) {
  if (const char *known = KnownMessage(errorNumber)) return known;
  char text[48];
  std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", errorNumber);
  return text;
}

int InOutErrorFromWindowsCode(unsigned long code) {
  if (code >= 19 && code <= 31) return static_cast<int>(code) + 131;
  switch (code) {
    case 32:   // sharing violation
    case 145:  // directory not empty
    case 183:  // already exists
      return io_error::AccessDenied;
    case 112:  // disk full
      return io_error::DiskFull;
    case 206:  // name too long
      return io_error::InvalidFilename;
    default:
      return static_cast<int>(code);
  }
}

int InOutErrorFromErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
      return io_error::FileNotFound;
    case EROFS:
      return io_error::WriteProtected;
    case EACCES:
    case EPERM:
    case ELOOP:  // O_NOFOLLOW met a symbolic link
    case EISDIR:
      return io_error::AccessDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
      return io_error::DiskFull;
    case ENAMETOOLONG:
      return io_error::InvalidFilename;
    case EMFILE:
    case ENFILE:
      return io_error::TooManyOpenFiles;
    case EIO:
      return io_error::DeviceFailure;
    case ENOTCONN:  // a FUSE file system whose driver went away with the stick
      return io_error::DeviceNotReady;
    default:
      // Any other errno keeps its own number, unless that number already
      // carries a message of its own here and would read as something else.
      return KnownMessage(errnoValue) ? io_error::DeviceFailure : errnoValue;
  }
}

std::string FileErrorLine(int errorNumber) {
  return "File handling error occurred. Details: EInOutError/" + InOutErrorMessage(errorNumber);
}

}  // namespace kestran
