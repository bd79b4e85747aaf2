#include "cli/folder_operand.h"

#include "cli/console.h"
#include "cli/visible_text.h"

namespace kestran::cli {

std::optional<ChosenFolder> resolveFolderOperand(const Command &command,
                                                 const std::string &folder) {
  const std::filesystem::path path = pathFromArgument(folder);
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    usageError(command, quotedPath(folder) + " is not a folder");
    return std::nullopt;
  }
  ChosenFolder chosen = resolveChosenFolder(path);
  if (chosen.kind == RootKind::MountContainer) {
    usageError(command,
               quotedPath(folder) +
                   " only holds the folders where drives are mounted; name the stick's folder");
    return std::nullopt;
  }
  if (chosen.kind == RootKind::VirtualFileSystem) {
    usageError(command, quotedPath(pathText(chosen.root.path())) + " is a view of the system (" +
                            visibleBytes(chosen.fileSystemType) +
                            "), not a stick; name the stick's folder");
    return std::nullopt;
  }
  return chosen;
}

}  // namespace kestran::cli
