// macOS and the BSDs: sticks are mounted under /Volumes or /media; the
// program does not eject them itself.
#include "platform/system_words.h"

namespace kestran {

const SystemWords &systemWords() {
  static constexpr SystemWords Words{
      "FOLDER is the folder a stick is mounted at, or any folder on it, such as /Volumes/STICK.",
      "a folder that only holds the mount points of drives (such as /Volumes or /media) or, "
      "without --yes, a folder on the system disk. A view of the system (such as /dev) is "
      "refused.",
      "this system's own eject does it (the Finder, diskutil or umount); the program says so "
      "and ejects nothing itself.",
  };
  return Words;
}

}  // namespace kestran
