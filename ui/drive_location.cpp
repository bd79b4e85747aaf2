#include "ui/drive_location.h"

#include "export/drive_root.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QUrl>

namespace kestran {

void PointPickerAtDrives(QFileDialog &picker) {
#ifdef Q_OS_WIN
  // Qt's Windows dialog resolves a "clsid:" URL as a known-folder ID;
  // FOLDERID_ComputerFolder is the This PC folder.
  picker.setDirectoryUrl(QUrl(QStringLiteral("clsid:0AC0837C-BBF8-452A-850D-79D08E667CA7")));
#else
  picker.setDirectory(ToDisplayedPath(DrivesFolder()));
#endif
}

std::filesystem::path ToFilesystemPath(const QString &path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString ToDisplayedPath(const std::filesystem::path &path) {
#ifdef Q_OS_WIN
  return QDir::toNativeSeparators(QString::fromStdWString(path.native()));
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

}  // namespace kestran
