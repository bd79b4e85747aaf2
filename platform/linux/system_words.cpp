// Linux: sticks are mounted under /media or /run/media; the kernel's views
// (/proc, /sys, /dev) are refused; UDisks ejects.
#include "platform/system_words.h"

namespace kestran {

const SystemWords &systemWords() {
  static constexpr SystemWords Words{
      "FOLDER is the folder a stick is mounted at, or any folder on it, such as "
      "/media/$USER/STICK.",
      "a folder that only holds the mount points of drives (such as /media) or, without --yes, a "
      "folder on the system disk. A view of the system (/proc, /sys, /dev) is refused.",
      "its file system is unmounted through UDisks and the drive powered off where it can be.",
  };
  return Words;
}

}  // namespace kestran
