#include "platform/error_number.h"

#include <cerrno>

namespace kestran {

int inOutErrorFromWindowsCode(unsigned long code) {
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

int inOutErrorFromErrno(int errnoValue) {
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
      // carries a message of its own and would read as something else.
      return hasOwnMessage(errnoValue) ? io_error::DeviceFailure : errnoValue;
  }
}

}  // namespace kestran
