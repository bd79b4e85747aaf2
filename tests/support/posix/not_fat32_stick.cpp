// Outside Windows no drive stands for such a stick: the real ones are FUSE
// file systems, which tst_real_sticks makes.
#include "support/not_fat32_stick.h"

NotFat32Stick notFat32Stick(const QString &format) {
  return {{},
          QStringLiteral("a stick the system names %1 is a Windows drive; here tst_real_sticks "
                         "asks on real FAT16, exFAT and NTFS sticks")
              .arg(format)};
}
