#include "app/command_line.h"
#include "app/identity.h"
#include "ui/main.h"

#include <QApplication>

#include <cstdio>
#include <span>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// A Windows GUI program has no console of its own: to answer --help or a wrong
// option typed in a console, write to the console it was started from, unless
// the output was redirected to a file or a pipe.
void ReachStartingConsole() {
#ifdef Q_OS_WIN
  const auto redirected = [](DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
  };
  const bool outRedirected = redirected(STD_OUTPUT_HANDLE);
  const bool errRedirected = redirected(STD_ERROR_HANDLE);
  if ((outRedirected && errRedirected) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  FILE *stream = nullptr;
  if (!outRedirected) freopen_s(&stream, "CONOUT$", "w", stdout);
  if (!errRedirected) freopen_s(&stream, "CONOUT$", "w", stderr);
#endif
}

// Answers a command line that does not open the window; returns the exit code.
int AnswerCommandLine(const kestran::StartRequest &request) {
  using kestran::StartAction;
  ReachStartingConsole();
  switch (request.action) {
    case StartAction::PrintHelp:
      std::fputs(kestran::UsageText().c_str(), stdout);
      return 0;
    case StartAction::PrintVersion:
      std::fputs(kestran::VersionText().c_str(), stdout);
      return 0;
    default:
      std::fprintf(stderr, "%s: %s\n", kestran::ProgramName, request.error.c_str());
      std::fputs(kestran::UsageText().c_str(), stderr);
      return 2;
  }
}

void SetApplicationIdentity() {
  QApplication::setApplicationName(QString::fromLatin1(kestran::ProgramName));
  QApplication::setApplicationVersion(QString::fromLatin1(kestran::ProgramVersion));
  QApplication::setOrganizationName(QString::fromLatin1(kestran::OrganizationName));
  // The Wayland app id and the desktop's link to the launcher and its icon.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kestran::ApplicationId));
}

}  // namespace

int main(int argc, char *argv[]) {
  const kestran::StartRequest request =
      kestran::ReadCommandLine(std::span<const char *const>(argv + 1, argc > 0 ? argc - 1 : 0));
  if (request.action != kestran::StartAction::OpenWindow) return AnswerCommandLine(request);

  SetApplicationIdentity();
  QApplication application(argc, argv);
  TForm1 Form1;
  Form1.show();
  return application.exec();
}
