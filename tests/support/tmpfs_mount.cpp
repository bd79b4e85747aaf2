#include "support/tmpfs_mount.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

ScopedMount::ScopedMount(const QString &source, const QString &target, const char *type,
                         unsigned long flags, const QString &data, const QString &what)
    : target_(target) {
#ifdef Q_OS_LINUX
  const QByteArray mountData = data.toUtf8();
  if (::mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(), type,
              flags, data.isEmpty() ? nullptr : mountData.constData()) == 0) {
    mounted_ = true;
    ours_ = true;
  } else {
    skipReason_ = QStringLiteral("cannot mount %1 at %2 (%3); this test needs root")
                      .arg(what, target, QString::fromLocal8Bit(std::strerror(errno)));
  }
#else
  Q_UNUSED(source);
  Q_UNUSED(type);
  Q_UNUSED(flags);
  Q_UNUSED(data);
  skipReason_ = QStringLiteral("%1 is only mounted on Linux").arg(what);
#endif
}

ScopedMount::~ScopedMount() {
#ifdef Q_OS_LINUX
  if (ours_) ::umount2(QFile::encodeName(target_).constData(), MNT_DETACH);
#endif
}

QString ScopedMount::filePath(const QString &relative) const {
  return QDir(target_).filePath(relative);
}

void ScopedMount::adopt(const QString &root) {
  target_ = root;
  mounted_ = true;
  skipReason_.clear();
}

namespace {

#ifdef Q_OS_LINUX
constexpr unsigned long TmpfsFlags = MS_NOSUID | MS_NODEV | MS_NOEXEC;
constexpr unsigned long ReadOnlyFlag = MS_RDONLY;
constexpr unsigned long BindFlag = MS_BIND;
#else
constexpr unsigned long TmpfsFlags = 0;
constexpr unsigned long ReadOnlyFlag = 0;
constexpr unsigned long BindFlag = 0;
#endif

// "ro" is a flag; the other options go to tmpfs as they are.
unsigned long TmpfsOptionFlags(const QString &options) {
  return options.split(QLatin1Char(',')).contains(QLatin1String("ro")) ? TmpfsFlags | ReadOnlyFlag
                                                                       : TmpfsFlags;
}

QString TmpfsData(const QString &options) {
  QStringList data = options.split(QLatin1Char(','), Qt::SkipEmptyParts);
  data.removeAll(QStringLiteral("ro"));
  return data.join(QLatin1Char(','));
}

}  // namespace

TmpfsMount::TmpfsMount(const QString &folder, const QString &options)
    : ScopedMount(QStringLiteral("tmpfs"), folder, "tmpfs", TmpfsOptionFlags(options),
                  TmpfsData(options), QStringLiteral("a tmpfs")) {
#ifdef Q_OS_WIN
  const QString variable = TmpfsDriveVariable(options);
  const QString drive = qEnvironmentVariable(qPrintable(variable));
  if (drive.isEmpty()) {
    setSkipReason(QStringLiteral("no drive stands for a tmpfs mounted with \"%1\" (%2 is unset; "
                                 "script/windows maps one under Wine where it may mount)")
                      .arg(options, variable));
    return;
  }
  const QString root = QDir::fromNativeSeparators(drive.left(2)) + QLatin1Char('/');
  QDir stick(root);
  if (!stick.exists()) {
    setSkipReason(QStringLiteral("drive %1 (from %2) does not exist").arg(drive, variable));
    return;
  }
  // A fresh stick: what an earlier test wrote is gone. (A write-protected
  // one cannot hold anything.)
  for (const QFileInfo &entry :
       stick.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (entry.isDir() && !entry.isSymLink())
      QDir(entry.filePath()).removeRecursively();
    else
      QFile::remove(entry.filePath());
  }
  adopt(root);
#endif
}

BindMount::BindMount(const QString &source, const QString &target)
    : ScopedMount(source, target, nullptr, BindFlag, QString(), source) {}

bool ScopedMount::remountReadOnly() {
#ifdef Q_OS_LINUX
  return mounted_ &&
         ::mount(nullptr, QFile::encodeName(target_).constData(), nullptr,
                 MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
#else
  return false;
#endif
}

QString TmpfsDriveVariable(const QString &options) {
  static const QRegularExpression notAlphanumeric(QStringLiteral("[^A-Z0-9]+"));
  return QStringLiteral("KESTRAN_TMPFS_DRIVE_") +
         options.toUpper().replace(notAlphanumeric, QStringLiteral("_"));
}

int WriteProtectedErrorNumber() {
#ifdef Q_OS_WIN
  // Wine's ntdll exports its version; Windows' does not.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll && GetProcAddress(ntdll, "wine_get_version")) return 5;
#endif
  return 150;
}
