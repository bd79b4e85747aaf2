/*
 * Routes https links opened through QDesktopServices to this object's open() slot while it lives.
 */
#include "support/opened_pages.h"

#include <QDesktopServices>

OpenedPages::OpenedPages(QWidget *window) {
  Q_UNUSED(window);
  QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

OpenedPages::~OpenedPages() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
