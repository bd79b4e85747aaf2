#include "ui/maker_link.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace kestran {

void OpenMakerWebPage(QWidget *window) {
#ifdef Q_OS_WIN
  const HWND owner = window ? reinterpret_cast<HWND>(window->window()->winId()) : nullptr;
  ShellExecuteA(owner, "Open", MakerWebPage, nullptr, nullptr, SW_HIDE);
#else
  Q_UNUSED(window);
  QDesktopServices::openUrl(QUrl(QString::fromLatin1(MakerWebPage)));
#endif
}

}  // namespace kestran
