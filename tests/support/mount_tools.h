#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the tests' own sticks on images share (Linux only).

// A system tool's path, also where it lives in an sbin folder that a test
// runner's PATH leaves out; empty when it is not installed.
QString findTool(const QString &name);

// Whether a file system is mounted exactly at `folder`, as the kernel lists
// its mounts (/proc/self/mountinfo).
bool isMountedAt(const QString &folder);

// Why a test cannot mount a FUSE file system here (it needs root and
// /dev/fuse), for a skip that names `what`; empty when it can.
QString whyNoFuseMount(const QString &what);

// How a system tool ran, for the sticks that the tests make with them.
struct ToolRun {
  int exitStatus = -1;  // -1: did not start or did not end normally
  QByteArray out;
  QString err;
  // Both streams, for a message.
  QString said() const { return (QString::fromLocal8Bit(out) + err).trimmed(); }
};

// Runs the tool `command` names (found by findTool) to its end, for at most
// 30 seconds.
ToolRun runTool(const QStringList &command,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// A loop device attached over `image` ("/dev/loop3"), or empty with why not
// in `error`. losetup --detach frees it again.
QString attachLoopDevice(const QString &image, QString *error);
