#pragma once

#include <QByteArray>

// Captures what the process writes to its standard output (file descriptor
// 1) while this object lives. POSIX only.
class StdoutCapture {
 public:
  StdoutCapture();
  ~StdoutCapture();
  StdoutCapture(const StdoutCapture &) = delete;
  StdoutCapture &operator=(const StdoutCapture &) = delete;

  // Everything the program wrote so far. Lines of QtTest's own log (it writes
  // to standard output too, e.g. "QWARN  : ...") are left out.
  QByteArray text();

 private:
  int savedStdout_ = -1;
  int captureFd_ = -1;
};
