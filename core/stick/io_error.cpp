#include "core/stick/io_error.h"

#include <cstdio>

namespace kestran {
namespace {

// Each number for which platform/error_number.h's hasOwnMessage holds.
const char *knownMessage(int errorNumber) {
  switch (errorNumber) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "Access denied";
    case 6:
      return "Invalid file handle";
    case 15:
      return "Invalid drive specified";
    case 100:
      return "Read past end of file";
    case 101:
      return "Disk Full";
    case 102:
      return "File not assigned";
    case 103:
      return "File not open";
    case 104:
      return "File not open for input";
    case 105:
      return "File not open for output";
    case 106:
      return "Invalid input";
    case io_error::ReadBackDiffers:
      return "Read back differs";
    default:
      return nullptr;
  }
}

}  // namespace

std::string inOutErrorMessage(int errorNumber) {
  if (const char *known = knownMessage(errorNumber)) return known;
  char text[48];
  std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", errorNumber);
  return text;
}

std::string fileErrorLine(int errorNumber) {
  return "File handling error occurred. Details: EInOutError/" + inOutErrorMessage(errorNumber);
}

}  // namespace kestran
