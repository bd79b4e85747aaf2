#include "support/tmpfs_mount.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

TmpfsMount::TmpfsMount(const QString &folder, const QString &options) : folder_(folder) {
#if defined(Q_OS_LINUX)
  QStringList data;
  unsigned long flags = MS_NOSUID | MS_NODEV | MS_NOEXEC;
  for (const QString &option : options.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (option == QLatin1String("ro"))
      flags |= MS_RDONLY;
    else
      data << option;
  }
  const QByteArray target = QFile::encodeName(folder);
  const QByteArray mountData = data.join(QLatin1Char(',')).toUtf8();
  if (::mount("tmpfs", target.constData(), "tmpfs", flags, mountData.constData()) == 0) {
    mounted_ = true;
  } else {
    skipReason_ = QStringLiteral("cannot mount a tmpfs at %1 (%2); this test needs root")
                      .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
  }
#elif defined(Q_OS_WIN)
  const QString variable = TmpfsDriveVariable(options);
  const QString drive = qEnvironmentVariable(qPrintable(variable));
  if (drive.isEmpty()) {
    skipReason_ = QStringLiteral("no drive stands for a tmpfs mounted with \"%1\" (%2 is unset; "
                                 "script/windows maps one under Wine where it may mount)")
                      .arg(options, variable);
    return;
  }
  folder_ = QDir::fromNativeSeparators(drive.left(2)) + QLatin1Char('/');
  // A fresh stick: what an earlier test wrote is gone. (A write-protected
  // one cannot hold anything.)
  QDir root(folder_);
  for (const QFileInfo &entry :
       root.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (entry.isDir() && !entry.isSymLink())
      QDir(entry.filePath()).removeRecursively();
    else
      QFile::remove(entry.filePath());
  }
  mounted_ = root.exists();
  if (!mounted_) skipReason_ = QStringLiteral("drive %1 (from %2) does not exist").arg(drive, variable);
#else
  Q_UNUSED(options);
  skipReason_ = QStringLiteral("tmpfs mounts are only made on Linux, and on Windows by script/windows");
#endif
}

TmpfsMount::~TmpfsMount() {
#ifdef Q_OS_LINUX
  if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
#endif
}

QString TmpfsMount::filePath(const QString &relative) const { return QDir(folder_).filePath(relative); }

QString TmpfsDriveVariable(const QString &options) {
  static const QRegularExpression notAlphanumeric(QStringLiteral("[^A-Z0-9]+"));
  return QStringLiteral("KESTRAN_TMPFS_DRIVE_") + options.toUpper().replace(notAlphanumeric, QStringLiteral("_"));
}

int WriteProtectedErrorNumber() {
#ifdef Q_OS_WIN
  // Wine's ntdll exports its version; Windows' does not.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll && GetProcAddress(ntdll, "wine_get_version")) return 5;
#endif
  return 150;
}
