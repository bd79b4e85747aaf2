#include "support/failing_stdout.h"

#include <windows.h>

QString FailingStdout::whyMissing() const {
  return kind_ == Full ? QStringLiteral("Windows has no device that is always full") : QString();
}

QString FailingStdout::failureWords() const { return {}; }

void FailingStdout::giveTo(QProcess &process) {
  if (kind_ == Full) qFatal("FailingStdout: Windows has no device that is always full");
  // A handle that is no handle is what Wine gives a program started with
  // standard output closed.
  HANDLE output = INVALID_HANDLE_VALUE;
  if (kind_ == UnreadPipe) {
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0))
      qFatal("FailingStdout: CreatePipe failed with error %lu", GetLastError());
    CloseHandle(readEnd);
    keptOpen_ = std::shared_ptr<void>(writeEnd, CloseHandle);
    output = writeEnd;
  }
  process.setCreateProcessArgumentsModifier([output](QProcess::CreateProcessArguments *arguments) {
    arguments->startupInfo->dwFlags |= STARTF_USESTDHANDLES;
    arguments->startupInfo->hStdOutput = output;
    arguments->inheritHandles = true;
  });
}
