#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace kestran {

// An icon drawn as square PAM pictures (see pam_picture.h), one per size,
// each read only when that size is asked for. The window system may never ask
// (Qt's offscreen platform), or ask for two sizes (Windows: the title bar and
// the task switcher), so reading every size up front would be spent at start
// for nothing. `pathPattern` holds %1 for the size, e.g. ":/icons/icon-%1.pam".
QIcon lazyIcon(const QString &pathPattern, const QList<int> &sizes);

}  // namespace kestran
