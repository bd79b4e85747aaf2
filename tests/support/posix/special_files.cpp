#include "support/special_files.h"

#include <QFile>

#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

QString makeFileLink(const QString &target, const QString &link) {
  return QFile::link(target, link) ? QString() : QStringLiteral("QFile::link failed");
}

bool makeFifo(const QString &path) {
  return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool makeSocketFile(const QString &path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (name.size() >= qsizetype(sizeof address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

bool makeDeviceNode(const QString &path) {
  struct stat null {};
  if (::stat("/dev/null", &null) != 0 || !S_ISCHR(null.st_mode)) return false;
  return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, null.st_rdev) == 0;
}

FifoReader::FifoReader(const QString &path)
    : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK)) {}

FifoReader::~FifoReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool FifoReader::heardAnything() const {
  pollfd watch{fd_, POLLIN, 0};
  return ::poll(&watch, 1, 0) != 0;
}
