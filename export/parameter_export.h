#pragma once

#include "export/held_root.h"
#include "export/parameter_files.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kestran {

struct FailedFile {
  std::string fileName;
  int errorNumber;
};

// Writes the three parameter files into the held `root`, in order. Every file
// is tried, whatever happened to the one before. Each failure is reported as
// one error line on `errorLines` (may be null; printing it never fails the
// save, see PrintLineQuietly) and listed in the result, which is empty when
// all three were written.
std::vector<FailedFile> WriteParameterFiles(const HeldRoot &root,
                                            const ParameterContents &contents,
                                            std::FILE *errorLines);

}  // namespace kestran
