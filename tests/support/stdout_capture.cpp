#include "support/stdout_capture.h"

#include <QRegularExpression>
#include <QString>

#include <cstdio>

#ifdef _WIN32
#include <QDir>
#include <QUuid>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <cstdlib>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr int StdoutFd = 1;

// A scratch file the system deletes once the last descriptor is closed. Text
// mode: standard output takes its mode from the descriptor it is made a copy of.
int OpenScratchFile() {
  const QString name = QDir::toNativeSeparators(QDir::temp().filePath(
      QStringLiteral("kestran-stdout-") + QUuid::createUuid().toString(QUuid::Id128)));
  int fd = -1;
  _wsopen_s(&fd, reinterpret_cast<const wchar_t *>(name.utf16()),
            _O_RDWR | _O_CREAT | _O_EXCL | _O_TEXT | _O_TEMPORARY, _SH_DENYNO,
            _S_IREAD | _S_IWRITE);
  return fd;
}

QByteArray ReadFromStart(int fd) {
  // Binary while reading, so that the CR LF pairs come back as written.
  const int mode = _setmode(fd, _O_BINARY);
  QByteArray all;
  char buffer[512];
  int got;
  _lseek(fd, 0, SEEK_SET);
  while ((got = _read(fd, buffer, sizeof buffer)) > 0) all.append(buffer, got);
  // Standard output shares this file position: leave it at the end.
  _lseek(fd, 0, SEEK_END);
  _setmode(fd, mode);
  return all;
}

int Duplicate(int fd) { return _dup(fd); }
void DuplicateTo(int fd, int target) { _dup2(fd, target); }
void Close(int fd) { _close(fd); }
#else
constexpr int StdoutFd = STDOUT_FILENO;

int OpenScratchFile() {
  char name[] = "/tmp/kestran-stdout-XXXXXX";
  const int fd = ::mkstemp(name);
  ::unlink(name);
  return fd;
}

QByteArray ReadFromStart(int fd) {
  QByteArray all;
  char buffer[512];
  ssize_t got;
  off_t offset = 0;
  while ((got = ::pread(fd, buffer, sizeof buffer, offset)) > 0) {
    all.append(buffer, got);
    offset += got;
  }
  return all;
}

int Duplicate(int fd) { return ::dup(fd); }
void DuplicateTo(int fd, int target) { ::dup2(fd, target); }
void Close(int fd) { ::close(fd); }
#endif

}  // namespace

StdoutCapture::StdoutCapture() {
  std::fflush(stdout);
  captureFd_ = OpenScratchFile();
  savedStdout_ = Duplicate(StdoutFd);
  DuplicateTo(captureFd_, StdoutFd);
}

StdoutCapture::~StdoutCapture() {
  std::fflush(stdout);
  DuplicateTo(savedStdout_, StdoutFd);
  Close(savedStdout_);
  Close(captureFd_);
}

QByteArray StdoutCapture::text() {
  std::fflush(stdout);
  const QByteArray all = ReadFromStart(captureFd_);
  static const QRegularExpression qtTestLine(QStringLiteral("^[A-Z!]+ +: "));
  QByteArray program;
  qsizetype start = 0;
  while (start < all.size()) {
    qsizetype end = all.indexOf('\n', start);
    end = end < 0 ? all.size() : end + 1;
    const QByteArray line = all.mid(start, end - start);
    start = end;
    if (!qtTestLine.match(QString::fromUtf8(line)).hasMatch()) program += line;
  }
  return program;
}
