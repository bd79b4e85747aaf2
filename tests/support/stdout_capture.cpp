#include "support/stdout_capture.h"

#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

StdoutCapture::StdoutCapture() {
  std::fflush(stdout);
  char name[] = "/tmp/kestran-stdout-XXXXXX";
  captureFd_ = ::mkstemp(name);
  ::unlink(name);
  savedStdout_ = ::dup(STDOUT_FILENO);
  ::dup2(captureFd_, STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture() {
  std::fflush(stdout);
  ::dup2(savedStdout_, STDOUT_FILENO);
  ::close(savedStdout_);
  ::close(captureFd_);
}

QByteArray StdoutCapture::text() {
  std::fflush(stdout);
  QByteArray all;
  char buffer[512];
  ssize_t got;
  off_t offset = 0;
  while ((got = ::pread(captureFd_, buffer, sizeof buffer, offset)) > 0) {
    all.append(buffer, got);
    offset += got;
  }
  static const QRegularExpression qtTestLine(QStringLiteral("^[A-Z!]+ +: "));
  QByteArray program;
  for (const QByteArray &line : all.split('\n')) {
    if (line.isEmpty() || qtTestLine.match(QString::fromUtf8(line)).hasMatch()) continue;
    program += line + '\n';
  }
  return program;
}
