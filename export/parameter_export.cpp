#include "export/parameter_export.h"

#include "export/file_writer.h"
#include "export/io_error.h"

namespace kestran {

std::vector<FailedFile> WriteParameterFiles(const std::filesystem::path &root,
                                            const ParameterContents &contents,
                                            std::FILE *errorLines) {
  std::vector<FailedFile> failures;
  for (std::size_t i = 0; i < ParameterFileNames.size(); ++i) {
    const std::string_view name = ParameterFileNames[i];
    const FileWriteResult result = WriteParameterFile(root / name, contents[i]);
    if (result.ok()) continue;

    failures.push_back({std::string(name), result.errorNumber});
    if (errorLines) {
      // A text-mode stream turns "\n" into CR LF on Windows.
      std::fputs((FileErrorLine(result.errorNumber) + "\n").c_str(), errorLines);
      std::fflush(errorLines);
    }
  }
  return failures;
}

}  // namespace kestran
