#pragma once

#include <array>
#include <string_view>

namespace kestran {

// Failures of the parameter files are reported as input/output errors: an
// error number, which every layer passes on, and a fixed English message
// chosen by it (OwnMessages below, printed by core/stick/io_error.h). The
// platform layer turns the system's own failure codes into these numbers.
namespace io_error {
inline constexpr int FileNotFound = 2;
inline constexpr int InvalidFilename = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
// The drive answering to the chosen root is no longer the chosen one.
inline constexpr int InvalidDrive = 15;
inline constexpr int DiskFull = 101;
// A write-protected medium (Windows code 19 moved up by 131).
inline constexpr int WriteProtected = 150;
// A drive that is not ready, such as a stick pulled out (Windows code 21
// moved up by 131).
inline constexpr int DeviceNotReady = 152;
// A device that is not functioning (Windows code 31 moved up by 131).
inline constexpr int DeviceFailure = 162;
// A file that was written but does not read back as written. Above every
// Windows system error code, so no code from the system can read as it.
inline constexpr int ReadBackDiffers = 16000;
}  // namespace io_error

// A number that carries a fixed message of its own.
struct OwnMessage {
  int errorNumber;
  std::string_view message;
};

// The one table of the numbers with a message of their own: the core prints
// the message (inOutErrorMessage), and the platform keeps a system code that
// equals one of these numbers from reading as its message
// (inOutErrorFromErrno). Every other number reads "Unknown Run-Time error".
inline constexpr std::array<OwnMessage, 14> OwnMessages{{
    {io_error::FileNotFound, "File not found"},
    {io_error::InvalidFilename, "Invalid filename"},
    {io_error::TooManyOpenFiles, "Too many open files"},
    {io_error::AccessDenied, "Access denied"},
    {6, "Invalid file handle"},
    {io_error::InvalidDrive, "Invalid drive specified"},
    {100, "Read past end of file"},
    {io_error::DiskFull, "Disk Full"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid input"},
    {io_error::ReadBackDiffers, "Read back differs"},
}};

// `errorNumber`'s own message in OwnMessages; empty when it has none.
constexpr std::string_view ownMessageOf(int errorNumber) {
  for (const OwnMessage &own : OwnMessages)
    if (own.errorNumber == errorNumber) return own.message;
  return {};
}

// Whether `errorNumber` carries a fixed message of its own ("File not found",
// "Disk Full", ...) rather than the "Unknown Run-Time error" one.
constexpr bool hasOwnMessage(int errorNumber) { return !ownMessageOf(errorNumber).empty(); }

// What the system said when a call on the stick failed, kept beside the error
// number: the number follows the fixed rules above (a failed hand-over of the
// bytes is 101, "Disk Full", whatever the reason), the technician's words
// follow what really happened.
enum class SystemReason {
  None,  // nothing failed, or the system said nothing more than the number
  // The medium failed while it was read or written (EIO; a CRC error, a
  // write fault, a device that is not functioning).
  DeviceFailed,
  // The medium is read-only (EROFS; a write-protected medium).
  WriteProtected,
  // No room is left (ENOSPC, EDQUOT, EFBIG; a full disk).
  Full,
  // The device went away (ENODEV, ENXIO, a FUSE driver that ended; a drive
  // that is not ready or no longer exists).
  Gone,
  // The system refused the call (EACCES, EPERM; access denied).
  Denied,
  // Any other reason.
  Other,
};

SystemReason systemReasonOfErrno(int errnoValue);
SystemReason systemReasonOfWindowsCode(unsigned long code);

// The error number for a Windows system error code of a failed call.
int inOutErrorFromWindowsCode(unsigned long code);

// The error number for a POSIX errno value, mapped onto the same numbers a
// Windows machine would report for the same situation.
int inOutErrorFromErrno(int errnoValue);

}  // namespace kestran
