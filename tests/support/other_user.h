#pragma once

#include "support/process_run.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A program of the build run as another user (nobody), as a technician who
// is not root runs it. It runs from a copy in a folder of its own that every
// user may enter: the build folder may be in a clone that only its owner can
// enter, where the other user could not even start it. Only root may run a
// program as another user, through setpriv (util-linux); where that cannot
// be done, skipReason() says why and the test skips.
class ProgramAsOtherUser {
 public:
  explicit ProgramAsOtherUser(const QString &program);
  ProgramAsOtherUser(const ProgramAsOtherUser &) = delete;
  ProgramAsOtherUser &operator=(const ProgramAsOtherUser &) = delete;

  QString skipReason() const { return skipReason_; }
  // The copy, and the folder it is in, where it runs.
  QString path() const { return copy_; }
  QString folder() const { return folder_.path(); }
  // Runs the copy as nobody, with no groups of root's, to its end.
  ProcessResult run(const QStringList &arguments, int timeoutMs = 30000) const;

 private:
  QTemporaryDir folder_;
  QString setpriv_;
  QString copy_;
  QString skipReason_;
};

// Skips the running test when the program cannot be run as another user.
#define SKIP_UNLESS_AS_OTHER_USER(program)                                            \
  do {                                                                                \
    if (!(program).skipReason().isEmpty()) QSKIP(qPrintable((program).skipReason())); \
  } while (false)
