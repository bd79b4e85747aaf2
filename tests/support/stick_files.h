#pragma once

#include "support/tmpfs_mount.h"

#include <QByteArray>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

// A file's bytes, or "<missing>" when it cannot be read.
QByteArray readFileBytes(const QString &path);

// Replaces the file's content with `bytes`; false when that failed.
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// The names in a folder, sorted, hidden and system entries included.
QStringList filesIn(const QString &folder);

// A tmpfs mounted on a fresh folder: a USB stick on a real file system.
struct TmpfsStick {
  explicit TmpfsStick(const QString &options) : mount(mountPoint.path(), options) {}
  QString path() const { return mount.path(); }
  // The root as the programs print it: "S:\" on Windows.
  QString shown() const { return QDir::toNativeSeparators(path()); }
  // The same inside a JSON string.
  QString shownInJson() const { return shown().replace(QLatin1Char('\\'), QStringLiteral("\\\\")); }
  QTemporaryDir mountPoint;
  TmpfsMount mount;
};
