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

SystemReason systemReasonOfErrno(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return SystemReason::None;
    case EIO:
      return SystemReason::DeviceFailed;
    case EROFS:
      return SystemReason::WriteProtected;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
      return SystemReason::Full;
    case ENODEV:
    case ENXIO:
    case ENOTCONN:
      return SystemReason::Gone;
    case EACCES:
    case EPERM:
      return SystemReason::Denied;
    default:
      return SystemReason::Other;
  }
}

SystemReason systemReasonOfWindowsCode(unsigned long code) {
  switch (code) {
    case 0:
      return SystemReason::None;
    case 23:    // data error (cyclic redundancy check)
    case 25:    // the drive cannot find the sector asked for
    case 27:    // sector not found
    case 29:    // write fault
    case 31:    // a device attached to the system is not functioning
    case 1117:  // an I/O device error
      return SystemReason::DeviceFailed;
    case 19:  // the medium is write-protected
      return SystemReason::WriteProtected;
    case 39:   // the disk is full (a handle's)
    case 112:  // not enough space on the disk
      return SystemReason::Full;
    case 21:    // the device is not ready
    case 55:    // the network resource or device is no longer available
    case 1167:  // the device is not connected
      return SystemReason::Gone;
    case 5:  // access denied
      return SystemReason::Denied;
    default:
      return SystemReason::Other;
  }
}

}  // namespace kestran
