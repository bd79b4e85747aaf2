// A stick taken off its mount point in the middle of a save, on a tmpfs the
// test mounts and unmounts itself: Linux mounts only, so CMake builds this
// test on Linux alone.
#include "core/stick/drive_root.h"
#include "core/stick/parameter_files.h"

#include "support/tmpfs_mount.h"

#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kestran;

namespace {

const ParameterContents Defaults = buildParameterContents("TV ZEK 1", "1", "2210");

}  // namespace

class TestUnmountDuringSave : public QObject {
  Q_OBJECT

 private slots:
  void stickUnmountedHalfwayKeepsTheFilesOffTheMountPoint();
};

void TestUnmountDuringSave::stickUnmountedHalfwayKeepsTheFilesOffTheMountPoint() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  QVERIFY(QDir(stick.path()).mkdir("backup"));
  // What the stick holds, seen through a folder opened before it goes.
  const int stickView = ::open(QFile::encodeName(stick.path()).constData(), O_PATH | O_DIRECTORY);
  QVERIFY(stickView >= 0);
  const auto onStick = [stickView](const char *name) {
    struct stat status {};
    return ::fstatat(stickView, name, &status, 0) == 0 ? qint64(status.st_size) : qint64(-1);
  };

  const ChosenFolder chosen =
      resolveChosenFolder(QFile::encodeName(stick.path() + "/backup").toStdString());
  QCOMPARE(chosen.kind, RootKind::Ordinary);
  QVERIFY(chosen.root.writeFile("ProgName.txt", Defaults[0]).ok());
  // The held root keeps the stick from being unmounted in the middle of a
  // save; a lazy unmount takes it off its mount point all the same.
  QCOMPARE(::umount2(QFile::encodeName(stick.path()).constData(), 0), -1);
  QCOMPARE(errno, EBUSY);
  QCOMPARE(::umount2(QFile::encodeName(stick.path()).constData(), MNT_DETACH), 0);
  QVERIFY(!QFileInfo::exists(stick.path() + "/backup"));

  QVERIFY(chosen.root.writeFile("SID.txt", Defaults[1]).ok());
  QVERIFY(chosen.root.writeFile("TSID.txt", Defaults[2]).ok());
  // Nothing fell into the bare mount-point folder on the computer's disk.
  QCOMPARE(QDir(stick.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList());
  QCOMPARE(onStick("ProgName.txt"), qint64(11));
  QCOMPARE(onStick("SID.txt"), qint64(1));
  QCOMPARE(onStick("TSID.txt"), qint64(4));
  ::close(stickView);
}

QTEST_GUILESS_MAIN(TestUnmountDuringSave)
#include "tst_unmount_during_save.moc"
