/*
 * Runs the command line tools that mounting needs and answers whether a mount is possible or
 * present. Each run goes through runTool(), which finds the program with findTool() and reports
 * failure in its result instead of stopping the test; attachLoopDevice() turns such a result into
 * a device path or an error text.
 */
#include "support/mount_tools.h"

#include "support/tmpfs_mount.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

QString findTool(const QString &name) {
  QString found = QStandardPaths::findExecutable(name);
  if (!found.isEmpty()) return found;
  // Tried second because an ordinary user's PATH often leaves out the sbin folders.
  return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                               QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

// Matches the mount table's spelling byte for byte: a trailing slash or a symlink in `folder`
// gives false.
bool isMountedAt(const QString &folder) {
  const QByteArray target = QFile::encodeName(folder);
  const QList<MountedFolder> mounts = mountedFolders();
  return std::any_of(mounts.begin(), mounts.end(),
                     [&](const MountedFolder &mount) { return mount.folder == target; });
}

QString whyNoFuseMount(const QString &what) {
  if (::geteuid() != 0)
    return QStringLiteral("%1 needs root to mount (running as user %2)").arg(what).arg(::geteuid());
  if (::access("/dev/fuse", R_OK | W_OK) != 0)
    return QStringLiteral("%1 needs /dev/fuse (%2)")
        .arg(what, QString::fromLocal8Bit(std::strerror(errno)));
  return {};
}

ToolRun runTool(const QStringList &command, const QProcessEnvironment &environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(findTool(command.first()), command.mid(1));
  ToolRun run;
  // A program that could not be started lands here too, not only one still running after 30
  // seconds.
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    run.err = QStringLiteral("%1 did not end: %2").arg(command.first(), process.errorString());
    return run;
  }
  // exitCode() means nothing after a crash, so exitStatus then keeps its initial value.
  if (process.exitStatus() == QProcess::NormalExit) run.exitStatus = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

QString attachLoopDevice(const QString &image, QString *error) {
  const ToolRun attached = runTool(
      {QStringLiteral("losetup"), QStringLiteral("--find"), QStringLiteral("--show"), image});
  if (attached.exitStatus == 0) return QString::fromLocal8Bit(attached.out).trimmed();
  *error = QStringLiteral("no loop device: %1").arg(attached.said());
  return {};
}
