#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

// What a program run to its end left: its exit status, its standard output
// and the lines of its standard error.
struct ProcessResult {
  int status = -1;  // -1: did not exit normally
  QString out;
  QStringList errLines;
};

// Runs `program` to its end (`timeoutMs` at most). `setUp` may change the
// process's environment or set up its child side before it starts.
ProcessResult runProgram(const QString &program, const QStringList &arguments,
                         const std::function<void(QProcess &)> &setUp = {}, int timeoutMs = 30000);
