#pragma once

#include <QByteArray>

// Captures what the process writes to its standard output (file descriptor
// 1) while this object lives. On Windows the descriptor stays in text mode,
// so a line written with "\n" is captured as it reaches a file: with CR LF.
class StdoutCapture {
 public:
  StdoutCapture();
  ~StdoutCapture();
  StdoutCapture(const StdoutCapture &) = delete;
  StdoutCapture &operator=(const StdoutCapture &) = delete;

  // Everything the program wrote so far, byte for byte. Lines of QtTest's own
  // log (it writes to standard output too, e.g. "QWARN  : ...") are left out.
  QByteArray text();

 private:
  int savedStdout_ = -1;
  int captureFd_ = -1;
};

// The line break the program's standard output ends its lines with: CR LF
// where the C runtime keeps standard output in text mode (Windows).
extern const char StdoutLineBreak[];
