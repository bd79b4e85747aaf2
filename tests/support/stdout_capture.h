#pragma once

#include <QByteArray>
#include <QTemporaryFile>

// Captures what the process writes to its standard output (file descriptor
// 1) while this object lives, in a file of its own. On Windows the descriptor
// is in text mode, as a standard output sent to a file is, so a line written
// with "\n" is captured with CR LF (StdoutLineBreak, support/system_answers.h).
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
  QTemporaryFile file_;
  int savedStdout_ = -1;
};
