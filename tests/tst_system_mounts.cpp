// How both programs treat the computer's own mounts, tried where a mistake
// cannot hurt the machine: CTest runs this program in a mount namespace of
// its own (unshare), so that a table of start-up mounts can be laid over
// /etc/fstab for a test, and a write that should have been refused lands on
// the test's own tmpfs.
#include "support/process_run.h"
#include "support/stick_files.h"
#include "support/tmpfs_mount.h"
#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

namespace {

const QStringList ParameterFiles{"ProgName.txt", "SID.txt", "TSID.txt"};

}  // namespace

class TestSystemMounts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void diskMountedAtStartUpIsAskedAbout_data();
  void diskMountedAtStartUpIsAskedAbout();
};

void TestSystemMounts::initTestCase() {
  if (!inOwnMountNamespace())
    QSKIP(
        "these tests mount over /etc/fstab, which only a mount namespace of their own allows: "
        "CTest runs them in one (unshare --mount), where root may make it");
  letGoOfOtherTestsSticks();
}

void TestSystemMounts::diskMountedAtStartUpIsAskedAbout_data() {
  QTest::addColumn<QByteArray>("line");  // POINT stands for the disk's mount point
  QTest::addColumn<bool>("startUp");     // so a disk of the computer's own, asked about

  // A second internal disk, which the system mounts at start-up: not a stick.
  QTest::newRow("mounted at start-up")
      << QByteArray("UUID=5c1f0a7e-0000-4000-8000-000000000001 POINT ext4 defaults 0 2") << true;
  // A stick listed so that a user may mount it: not mounted at start-up.
  QTest::newRow("noauto,user") << QByteArray("LABEL=KESTRAN POINT vfat noauto,user 0 0") << false;
  QTest::newRow("noauto among other options")
      << QByteArray("/dev/sdb1 POINT vfat rw,noauto,user,utf8 0 0") << false;
  // A line put out of use.
  QTest::newRow("commented out")
      << QByteArray("#UUID=5c1f0a7e-0000-4000-8000-000000000001 POINT ext4 defaults 0 2") << false;
}

void TestSystemMounts::diskMountedAtStartUpIsAskedAbout() {
  QFETCH(QByteArray, line);
  QFETCH(bool, startUp);
  QTemporaryDir diskFolder;
  TmpfsMount disk(diskFolder.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(disk);
  QTemporaryDir tables;
  QFile table(tables.filePath(QStringLiteral("fstab")));
  QVERIFY(table.open(QIODevice::WriteOnly));
  table.write("# <file system> <mount point> <type> <options> <dump> <pass>\n" +
              line.replace("POINT", QFile::encodeName(QFileInfo(disk.path()).canonicalFilePath())) +
              "\n");
  table.close();
  BindMount fstab(table.fileName(), QStringLiteral("/etc/fstab"));
  SKIP_UNLESS_MOUNTED(fstab);

  if (!startUp) {
    // A stick like any other: both programs save there without a question.
    const ProcessResult written =
        runProgram(QStringLiteral(KESTRAN_PARAMS_PATH), {"write", disk.path()});
    QCOMPARE(written.errLines, QStringList());
    QCOMPARE(written.status, 0);
    QCOMPARE(filesIn(disk.path()), ParameterFiles);
    QVERIFY(QFile::remove(disk.path() + "/SID.txt"));
    WindowDriver window;
    QVERIFY(window.open());
    window.answerPicker(disk.path());
    window.clickSave();
    QCOMPARE(window.dialogMismatches(), QStringList());
    QCOMPARE(window.messages().size(), 0);
    QCOMPARE(filesIn(disk.path()), ParameterFiles);
    return;
  }

  // kestran-params asks for --yes, and writes nothing without it.
  const ProcessResult asked =
      runProgram(QStringLiteral(KESTRAN_PARAMS_PATH), {"write", disk.path()});
  QCOMPARE(asked.status, 2);
  QCOMPARE(asked.out, QString());
  QVERIFY2(asked.errLines.join(' ').contains("--yes"), qPrintable(asked.errLines.join('\n')));
  QCOMPARE(filesIn(disk.path()), QStringList());

  // The window asks, and No writes nothing.
  WindowDriver window;
  QVERIFY(window.open());
  window.answerPicker(disk.path());
  window.answerMessage(QMessageBox::No);
  window.clickSave();
  QTRY_COMPARE(window.messages().size(), 1);
  QCOMPARE(window.dialogMismatches(), QStringList());
  const auto question = window.messages().value(0);
  QCOMPARE(question.icon, QMessageBox::Question);
  QVERIFY2(question.text.contains(QDir::toNativeSeparators(disk.path())),
           qPrintable(question.text));
  QCOMPARE(filesIn(disk.path()), QStringList());

  // Asked about this disk, not refused for another reason: --yes writes there.
  const ProcessResult written =
      runProgram(QStringLiteral(KESTRAN_PARAMS_PATH), {"write", "--yes", disk.path()});
  QCOMPARE(written.status, 0);
  QCOMPARE(filesIn(disk.path()), ParameterFiles);
}

QTEST_MAIN(TestSystemMounts)
#include "tst_system_mounts.moc"
