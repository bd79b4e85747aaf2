/*
 * Keeps track of whether a mount stands, who made it and why it failed, and derives a drive
 * variable's name from mount options.
 */
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QRegularExpression>

ScopedMount::ScopedMount(const QString &target) : target_(target) {}

QString ScopedMount::filePath(const QString &relative) const {
  return QDir(target_).filePath(relative);
}

void ScopedMount::recordMount(const QString &failure) {
  mounted_ = failure.isEmpty();
  ours_ = mounted_;
  skipReason_ = failure;
}

// ours_ is left alone, so ownsMount() stays false for a mount taken over by a fresh object.
void ScopedMount::adopt(const QString &root) {
  target_ = root;
  mounted_ = true;
  skipReason_.clear();
}

QString tmpfsDriveVariable(const QString &options) {
  // A whole run of other characters becomes one underscore: "mode=0700, ro" ends as MODE_0700_RO.
  static const QRegularExpression notAlphanumeric(QStringLiteral("[^A-Z0-9]+"));
  return QStringLiteral("KESTRAN_TMPFS_DRIVE_") +
         options.toUpper().replace(notAlphanumeric, QStringLiteral("_"));
}
