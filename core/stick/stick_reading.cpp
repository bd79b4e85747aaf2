#include "core/stick/stick_reading.h"

#include "core/stick/parameter_files.h"

namespace kestran {

StickFile readStickFile(const std::filesystem::path &path) {
  StickFile file = readAtName(path, StickFileReadLimit);
  if (file.state == StickFileState::Present) {
    file.size = file.bytes.size();
    if (file.size > StickFileReadLimit) file = {StickFileState::TooLarge, {}, file.size, 0};
  }
  return file;
}

StickFiles readStickFiles(const std::filesystem::path &root) {
  StickFiles files;
  for (std::size_t i = 0; i < ParameterFileNames.size(); ++i)
    files[i] = readStickFile(root / ParameterFileNames[i]);
  return files;
}

}  // namespace kestran
