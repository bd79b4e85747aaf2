#pragma once

#include <QProcess>
#include <QString>

#include <memory>

// A standard output on which every write fails, for a program a test starts.
// Each system's side is support/<system>/failing_stdout.cpp.
class FailingStdout {
 public:
  enum Kind {
    // A device that is always full (/dev/full).
    Full,
    // No standard output at all.
    Closed,
    // A pipe whose reading end is closed before the program starts: a broken
    // pipe, with SIGPIPE (where there is one) as a freshly started program
    // has it, neither ignored nor blocked.
    UnreadPipe,
  };

  explicit FailingStdout(Kind kind) : kind_(kind) {}

  // Why this system has no such output, for QSKIP; empty where it has.
  QString whyMissing() const;
  // The system's words for a write that fails there, as a program passes
  // them on ("Broken pipe"); empty where the tests do not know them.
  QString failureWords() const;
  // Makes it the standard output of `process`, which is yet to start.
  void giveTo(QProcess &process);

 private:
  Kind kind_;
  // What must stay open until the process has started (on Windows, the
  // pipe's writing end).
  std::shared_ptr<void> keptOpen_;
};
