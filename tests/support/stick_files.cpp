/*
 * Reads, replaces and lists files, so that tests can set up and compare a stick's content.
 */
#include "support/stick_files.h"

#include <QFile>

QByteArray readFileBytes(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  // A short write counts as a failure too.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList filesIn(const QString &folder) {
  // Without System, FIFOs and broken symbolic links would be missing from the list.
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}
