#include "ui/maker_link.h"

#include "identity.h"
#include "platform/desktop.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace kestran {

void openMakerWebPage(QWidget *window) {
  if (systemOpensWebPages()) {
    void *const owner = window ? reinterpret_cast<void *>(window->window()->winId()) : nullptr;
    openWebPageWithSystem(owner, MakerWebPage);
    return;
  }
  QDesktopServices::openUrl(QUrl(QString::fromLatin1(MakerWebPage)));
}

}  // namespace kestran
