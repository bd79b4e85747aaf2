#pragma once

#include "export/parameter_files.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace kestran {

struct FailedFile {
  std::string fileName;
  int errorNumber;
};

// Writes the three parameter files into `root`, in order. Every file is tried,
// whatever happened to the one before. Each failure is reported as one error
// line on `errorLines` (may be null; a failure to print is ignored) and listed
// in the result, which is empty when all three were written.
std::vector<FailedFile> WriteParameterFiles(const std::filesystem::path &root,
                                            const ParameterContents &contents,
                                            std::FILE *errorLines);

}  // namespace kestran
