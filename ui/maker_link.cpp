#include "ui/maker_link.h"

#include "app/identity.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace kestran {

#ifdef Q_OS_WIN
namespace {

void CallShellExecute(void *owner, const char *verb, const char *file, const char *parameters,
                      const char *directory, int show) {
  ShellExecuteA(static_cast<HWND>(owner), verb, file, parameters, directory, show);
}

}  // namespace

ShellExecuteCall shellExecuteForMakerPage = CallShellExecute;
#endif

void OpenMakerWebPage(QWidget *window) {
#ifdef Q_OS_WIN
  void *const owner = window ? reinterpret_cast<void *>(window->window()->winId()) : nullptr;
  shellExecuteForMakerPage(owner, "Open", MakerWebPage, nullptr, nullptr, SW_HIDE);
#else
  Q_UNUSED(window);
  QDesktopServices::openUrl(QUrl(QString::fromLatin1(MakerWebPage)));
#endif
}

}  // namespace kestran
