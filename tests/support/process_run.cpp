#include "support/process_run.h"

ProcessResult runProgram(const QString &program, const QStringList &arguments,
                         const std::function<void(QProcess &)> &setUp, int timeoutMs) {
  QProcess process;
  if (setUp) setUp(process);
  // Text mode: a Windows console program ends its lines with CR LF.
  process.start(program, arguments, QIODevice::ReadWrite | QIODevice::Text);
  if (!process.waitForFinished(timeoutMs)) return {};
  ProcessResult result;
  if (process.exitStatus() == QProcess::NormalExit) result.status = process.exitCode();
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.errLines =
      QString::fromUtf8(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  return result;
}
