/*
 * Points descriptor 1 at a scratch file and back again, and reads that file without QtTest's log
 * lines. The stdio buffer is flushed before each switch and each reading, so that buffered text
 * lands on the side it was written for.
 */
#include "support/stdout_capture.h"

#include "support/stdout_descriptors.h"

#include <QRegularExpression>
#include <QString>

#include <cstdio>

namespace {

// Standard output's descriptor, on every system.
constexpr int StdoutFd = 1;

}  // namespace

StdoutCapture::StdoutCapture() {
  std::fflush(stdout);
  captureFd_ = openScratchFile();
  savedStdout_ = duplicateDescriptor(StdoutFd);
  duplicateDescriptorTo(captureFd_, StdoutFd);
}

StdoutCapture::~StdoutCapture() {
  std::fflush(stdout);
  duplicateDescriptorTo(savedStdout_, StdoutFd);
  closeDescriptor(savedStdout_);
  closeDescriptor(captureFd_);
}

QByteArray StdoutCapture::text() {
  std::fflush(stdout);
  const QByteArray all = readScratchFile(captureFd_);
  static const QRegularExpression qtTestLine(QStringLiteral("^[A-Z!]+ +: "));
  QByteArray program;
  qsizetype start = 0;
  while (start < all.size()) {
    qsizetype end = all.indexOf('\n', start);
    // The end lies past the line break, or at the end of the data for an unfinished last line:
    // "ab\ncd" splits at 0 to 3 and 3 to 5.
    end = end < 0 ? all.size() : end + 1;
    const QByteArray line = all.mid(start, end - start);
    start = end;
    if (!qtTestLine.match(QString::fromUtf8(line)).hasMatch()) program += line;
  }
  return program;
}
