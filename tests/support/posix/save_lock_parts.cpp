#include "support/other_save.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor locked with flock, unlocked by closing it.
struct LockedFile {
  int fd = -1;
  ~LockedFile() {
    if (fd >= 0) ::close(fd);
  }
};

QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

QString saveLockFileIn(const QString &lockFolder, const QString &root) {
  struct stat status {};
  if (::stat(QFile::encodeName(root).constData(), &status) != 0) return {};
  return QStringLiteral("%1/kestran-save-%2.lock")
      .arg(lockFolder)
      .arg(static_cast<unsigned long long>(status.st_dev));
}

std::shared_ptr<void> takeSaveLockPart(const QString &root, OtherSave::Locks part,
                                       QString &failure) {
  auto locked = std::make_shared<LockedFile>();
  if (part == OtherSave::Locks::RootFolderOnly) {
    locked->fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } else {
    // The first of the lock folders that takes the file, as a save looks.
    for (const char *folder : {"/run/lock", "/var/lock", "/tmp"}) {
      struct stat status {};
      if (::stat(folder, &status) != 0 || !S_ISDIR(status.st_mode)) continue;
      const QString path = saveLockFileIn(QString::fromLatin1(folder), root);
      locked->fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (locked->fd >= 0) break;
    }
  }
  if (locked->fd < 0) {
    failure = QStringLiteral("cannot open the lock of %1: %2").arg(root, lastError());
    return nullptr;
  }
  if (::flock(locked->fd, LOCK_EX | LOCK_NB) != 0) {
    failure = QStringLiteral("cannot lock %1: %2").arg(root, lastError());
    return nullptr;
  }
  return locked;
}
