// The drives script/windows maps as sticks Wine names other than FAT32.
#include "support/not_fat32_stick.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

NotFat32Stick notFat32Stick(const QString &format) {
  const QStringList drives =
      qEnvironmentVariable("KESTRAN_NOT_FAT32_DRIVES").split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const QString &drive : drives) {
    if (drive.mid(2) != format) continue;
    const QString root = drive.left(2) + QLatin1Char('/');
    QDir stick(root);
    if (!stick.exists()) return {{}, QStringLiteral("drive %1 does not exist").arg(root)};
    // A fresh stick: what an earlier test wrote is gone.
    for (const QFileInfo &entry : stick.entryInfoList(QDir::AllEntries | QDir::System |
                                                      QDir::Hidden | QDir::NoDotAndDotDot)) {
      if (entry.isDir() && !entry.isSymLink())
        QDir(entry.filePath()).removeRecursively();
      else
        QFile::remove(entry.filePath());
    }
    return {root, {}};
  }
  return {{},
          QStringLiteral("no drive stands for a stick Wine names %1 (KESTRAN_NOT_FAT32_DRIVES "
                         "is \"%2\"; script/windows maps one where it may mount)")
              .arg(format, qEnvironmentVariable("KESTRAN_NOT_FAT32_DRIVES"))};
}
