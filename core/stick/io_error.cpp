#include "core/stick/io_error.h"

#include <cstdio>
#include <string_view>

namespace kestran {

std::string inOutErrorMessage(int errorNumber) {
  if (const std::string_view own = ownMessageOf(errorNumber); !own.empty()) return std::string(own);
  char text[48];
  std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", errorNumber);
  return text;
}

std::string fileErrorLine(int errorNumber) {
  return "File handling error occurred. Details: EInOutError/" + inOutErrorMessage(errorNumber);
}

}  // namespace kestran
