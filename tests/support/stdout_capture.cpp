#include "support/stdout_capture.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <cstdio>
// open, dup, dup2 and close: POSIX's, and on Windows MinGW's names for the C
// runtime's _open, _dup, _dup2 and _close.
#include <fcntl.h>
#include <unistd.h>

namespace {

// Standard output's descriptor, on every system.
constexpr int StdoutFd = 1;

}  // namespace

StdoutCapture::StdoutCapture() {
  // Closed at once, the file stays until this object goes; on Windows nothing
  // else holds it while standard output writes to it.
  file_.open();
  file_.close();
  std::fflush(stdout);
  savedStdout_ = ::dup(StdoutFd);
  // Opened by the C runtime, in its default mode: text mode on Windows.
  const int capture = ::open(QFile::encodeName(file_.fileName()).constData(), O_WRONLY);
  ::dup2(capture, StdoutFd);
  ::close(capture);
}

StdoutCapture::~StdoutCapture() {
  std::fflush(stdout);
  ::dup2(savedStdout_, StdoutFd);
  ::close(savedStdout_);
}

QByteArray StdoutCapture::text() {
  std::fflush(stdout);
  QFile written(file_.fileName());
  const QByteArray all = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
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
