// Windows: a stick is a drive letter, as This PC lists it; the drive of
// Windows and of the user's profile is the system disk.
#include "platform/system_words.h"

namespace kestran {

const SystemWords &systemWords() {
  static constexpr SystemWords Words{
      "FOLDER is the stick's drive, as This PC lists it, or any folder on it, such as E:\\.",
      "a folder on the system disk without --yes (the drive of Windows or of your user folder, "
      "usually C:\\).",
      "the volume is dismounted and the disk ejected, as Eject in This PC does.",
  };
  return Words;
}

}  // namespace kestran
