/*
 * Saves the parameter contents name by name through the held root, turning a failed write into a
 * list entry and a printed line. Contents and ParameterFileNames are matched by index, so both
 * must keep the same order.
 */
#include "export/parameter_export.h"

#include "export/io_error.h"
#include "export/quiet_output.h"

namespace kestran {

std::vector<FailedFile> WriteParameterFiles(const HeldRoot &root,
                                            const ParameterContents &contents,
                                            std::FILE *errorLines) {
  std::vector<FailedFile> failures;
  for (std::size_t i = 0; i < ParameterFileNames.size(); ++i) {
    const std::string_view name = ParameterFileNames[i];
    const FileWriteResult result = root.writeFile(name, contents[i]);
    if (result.ok()) continue;

    failures.push_back({std::string(name), result.errorNumber});
    PrintLineQuietly(errorLines, FileErrorLine(result.errorNumber));
  }
  return failures;
}

}  // namespace kestran
