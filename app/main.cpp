#include "app/command_line.h"
#include "identity.h"
#include "platform/console.h"
#include "platform/display.h"
#include "ui/main.h"
#include "ui/save_run.h"
#include "ui/window_run.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Answers a command line that does not open the window; returns the exit code.
int answerCommandLine(const kestran::StartRequest &request) {
  using kestran::StartAction;
  kestran::reachStartingConsole();
  switch (request.action) {
    case StartAction::PrintHelp:
      std::fputs(kestran::usageText().c_str(), stdout);
      return 0;
    case StartAction::PrintVersion:
      std::fputs(kestran::versionText().c_str(), stdout);
      return 0;
    default:
      std::fprintf(stderr, "%s: %s\n", kestran::ProgramName, request.error.c_str());
      std::fputs(kestran::usageText().c_str(), stderr);
      return 2;
  }
}

void setApplicationIdentity() {
  QApplication::setApplicationName(QString::fromLatin1(kestran::ProgramName));
  QApplication::setApplicationVersion(QString::fromLatin1(kestran::ProgramVersion));
  QApplication::setOrganizationName(QString::fromLatin1(kestran::OrganizationName));
  // The Wayland app id and the desktop's link to the launcher and its icon.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kestran::ApplicationId));
}

}  // namespace

int main(int argc, char *argv[]) {
  // Help and version are answered before the application object exists, so
  // that they need no display; Qt's own options are still in the command
  // line then and cannot be told from mistakes yet.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const kestran::StartRequest early = kestran::readCommandLine(arguments);
  if (early.action == kestran::StartAction::PrintHelp ||
      early.action == kestran::StartAction::PrintVersion)
    return answerCommandLine(early);

  // Without its window system Qt would end the program with an abort and
  // a page about plugins; one line says what is missing instead.
  if (const std::optional<std::string> reason =
          kestran::unreachableWindowSystem(kestran::requestedPlatform(arguments))) {
    kestran::reachStartingConsole();
    std::fputs(kestran::noWindowSystemText(*reason).c_str(), stderr);
    return 2;
  }

  setApplicationIdentity();
  QApplication application(argc, argv);
  // The application object and its platform plugin took their options out;
  // whatever is left is no option of Qt's either.
  const kestran::StartRequest request = kestran::readCommandLine(QCoreApplication::arguments());
  if (request.action != kestran::StartAction::OpenWindow) return answerCommandLine(request);

  TForm1 Form1;
  const int status = kestran::runWindow(Form1);
  // The window was closed while a stick did not answer, and the user chose
  // not to wait: the save's thread may never come back, so the program ends
  // without waiting for it (the system may still hold it until the stick is
  // pulled out).
  if (kestran::SaveRun::anySaveRunning()) {
    std::fflush(stdout);
    std::_Exit(status);
  }
  return status;
}
