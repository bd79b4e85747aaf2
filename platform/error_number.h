#pragma once

namespace kestran {

// Failures of the parameter files are reported as input/output errors: an
// error number, which every layer passes on, and a fixed English message
// chosen by it (core/stick/io_error.h). The platform layer turns the
// system's own failure codes into these numbers.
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

// Whether `errorNumber` carries a fixed message of its own ("File not found",
// "Disk Full", ...) rather than the "Unknown Run-Time error" one.
bool hasOwnMessage(int errorNumber);

// The error number for a Windows system error code of a failed call.
int inOutErrorFromWindowsCode(unsigned long code);

// The error number for a POSIX errno value, mapped onto the same numbers a
// Windows machine would report for the same situation.
int inOutErrorFromErrno(int errnoValue);

}  // namespace kestran
