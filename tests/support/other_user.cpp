#include "support/other_user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// nobody's user and group on Debian, Fedora and the BSDs alike.
const QString Nobody = QStringLiteral("65534");

// The first folder on the way to `path` that another user cannot pass
// through; empty when there is none.
QString closedFolderOnTheWay(const QString &path) {
  for (QDir folder = QFileInfo(path).absoluteDir();; folder.cdUp()) {
    if (!QFileInfo(folder.path()).permissions().testFlag(QFileDevice::ExeOther))
      return folder.path();
    if (folder.isRoot()) return {};
  }
}

}  // namespace

ProgramAsOtherUser::ProgramAsOtherUser(const QString &program) {
  setpriv_ = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (setpriv_.isEmpty()) {
    skipReason_ = QStringLiteral("setpriv (util-linux) is not installed");
    return;
  }
  if (!folder_.isValid()) {
    skipReason_ = QStringLiteral("no temporary folder: %1").arg(folder_.errorString());
    return;
  }
  if (!QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther)) {
    skipReason_ = QStringLiteral("cannot open %1 to every user").arg(folder_.path());
    return;
  }
  if (const QString closed = closedFolderOnTheWay(folder_.path()); !closed.isEmpty()) {
    skipReason_ = QStringLiteral(
                      "the temporary folder %1 is inside %2, which only its owner may enter: "
                      "another user cannot reach a program there")
                      .arg(folder_.path(), closed);
    return;
  }
  copy_ = folder_.filePath(QFileInfo(program).fileName());
  if (!QFile::copy(program, copy_)) {
    skipReason_ = QStringLiteral("cannot copy %1 to %2").arg(program, folder_.path());
    copy_.clear();
    return;
  }
  // The switch of user alone, on a program of the system's own.
  const ProcessResult probe =
      runProgram(setpriv_, {"--reuid=" + Nobody, "--regid=" + Nobody, "--clear-groups", "true"});
  if (probe.status != 0)
    skipReason_ = QStringLiteral("cannot run a program as another user here (only root may): %1")
                      .arg(probe.errLines.join(QLatin1Char(' ')));
}

ProcessResult ProgramAsOtherUser::run(const QStringList &arguments, int timeoutMs) const {
  return runProgram(
      setpriv_,
      QStringList{"--reuid=" + Nobody, "--regid=" + Nobody, "--clear-groups", copy_} + arguments,
      [this](QProcess &process) { process.setWorkingDirectory(folder_.path()); }, timeoutMs);
}
