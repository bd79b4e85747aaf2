#include "support/stdout_capture.h"
#include "support/stdout_descriptors.h"

#include <QDir>
#include <QString>
#include <QUuid>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

// The C runtime writes standard output in text mode: "\n" reaches the file as
// CR LF.
const char StdoutLineBreak[] = "\r\n";

// A scratch file the system deletes once the last descriptor is closed. Text
// mode: standard output takes its mode from the descriptor it is made a copy of.
int openScratchFile() {
  const QString name = QDir::toNativeSeparators(QDir::temp().filePath(
      QStringLiteral("kestran-stdout-") + QUuid::createUuid().toString(QUuid::Id128)));
  int fd = -1;
  _wsopen_s(&fd, reinterpret_cast<const wchar_t *>(name.utf16()),
            _O_RDWR | _O_CREAT | _O_EXCL | _O_TEXT | _O_TEMPORARY, _SH_DENYNO,
            _S_IREAD | _S_IWRITE);
  return fd;
}

QByteArray readScratchFile(int fd) {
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

int duplicateDescriptor(int fd) { return _dup(fd); }
void duplicateDescriptorTo(int fd, int target) { _dup2(fd, target); }
void closeDescriptor(int fd) { _close(fd); }
