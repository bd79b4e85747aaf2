#include "ui/drive_location.h"

#include "export/drive_root.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStorageInfo>
#include <QUrl>

namespace kestran {

void PointPickerAtDrives(QFileDialog &picker) {
#ifdef Q_OS_WIN
  // Qt's Windows dialog resolves a "clsid:" URL as a known-folder ID;
  // FOLDERID_ComputerFolder is the This PC folder.
  picker.setDirectoryUrl(QUrl(QStringLiteral("clsid:0AC0837C-BBF8-452A-850D-79D08E667CA7")));
#else
  const QString user = qEnvironmentVariable("USER");
  QStringList candidates;
  if (!user.isEmpty())
    candidates << QStringLiteral("/run/media/") + user << QStringLiteral("/media/") + user;
  candidates << QStringLiteral("/media");
#ifdef Q_OS_MACOS
  candidates << QStringLiteral("/Volumes");
#endif
  QString start = QDir::rootPath();
  for (const QString &candidate : std::as_const(candidates)) {
    if (QFileInfo(candidate).isDir()) {
      start = candidate;
      break;
    }
  }
  picker.setDirectory(start);
#endif
}

QString ParameterRootFor(const QString &chosenPath) {
  const QString native = QDir::toNativeSeparators(chosenPath);
  if (const auto prefix = DrivePrefix(native.toStdString())) return QString::fromStdString(*prefix);

  const QStorageInfo storage(chosenPath);
  if (storage.isValid() && !storage.rootPath().isEmpty()) return storage.rootPath();
  // Nothing mounted holds it (the folder vanished): write beside the chosen
  // path, where the failure will be reported like any other.
  return chosenPath;
}

std::filesystem::path ToFilesystemPath(const QString &path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

}  // namespace kestran
