#include "cli/folder_operand.h"

#include "cli/console.h"
#include "cli/visible_text.h"

namespace kestran::cli {

std::optional<ChosenFolder> ResolveFolderOperand(const Command &command,
                                                 const std::string &folder) {
  const std::filesystem::path path = PathFromArgument(folder);
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    UsageError(command, QuotedPath(folder) + " is not a folder");
    return std::nullopt;
  }
  ChosenFolder chosen = ResolveChosenFolder(path);
  if (chosen.kind == RootKind::MountContainer) {
    UsageError(command,
               QuotedPath(folder) +
                   " only holds the folders where drives are mounted; name the stick's folder");
    return std::nullopt;
  }
  if (chosen.kind == RootKind::VirtualFileSystem) {
    UsageError(command, QuotedPath(PathText(chosen.root.path())) + " is a view of the system (" +
                            VisibleBytes(chosen.fileSystemType) +
                            "), not a stick; name the stick's folder");
    return std::nullopt;
  }
  return chosen;
}

}  // namespace kestran::cli
