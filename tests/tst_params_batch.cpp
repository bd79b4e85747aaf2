// kestran-params batch through the real program, on real sticks: FAT32 and
// exFAT images mounted one after another in a drives' folder of the test's
// own. CTest runs this program in a mount namespace of its own (unshare), where
// a tmpfs laid over /media is that folder and no stick of the machine shows.
// script/test-eject runs it once more with UDisks, which mounts a stick as the
// desktop does and ejects it for the batch.
#include "support/batch_process.h"
#include "support/faulty_stick.h"
#include "support/fuse_stick.h"
#include "support/mount_tools.h"
#include "support/tmpfs_mount.h"

#include <QtTest>

#include <csignal>
#include <memory>

namespace {

const QStringList ParameterFiles{"ProgName.txt", "SID.txt", "TSID.txt"};
const QString DrivesFolder = QStringLiteral("/media");

// The stick unmounted, its file system checked, and the three files read back
// by mtools, which shares nothing with the driver that wrote them.
void expectProfileOn(FatImageStick &stick, int profile) {
  if (stick.isMounted()) QVERIFY2(stick.unmount(), qPrintable(stick.error()));
  const FsckResult fsck = stick.check();
  QVERIFY2(fsck.clean(), qPrintable(fsck.output));
  QCOMPARE(stick.namesWithMtools(), ParameterFiles);
  const QList<QByteArray> files = profileFileBytes(profile);
  for (int i = 0; i < 3; ++i) QCOMPARE(stick.readWithMtools(ParameterFiles[i]), files[i]);
}

// `text` as one word of a POSIX shell's command line.
QString shellWord(QString text) {
  return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
         QLatin1Char('\'');
}

QStringList filesIn(const QString &folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

class TestParamsBatch : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void setsGoToSticksInTheOrderInserted();
  void stickNotFat32IsRefusedAndItsSetWaits();
  void formatToldLateIsLookedAtAgain();
  void badPlanRowWritesNothing();
  void interruptBetweenSticksEndsWithTheSummary();
  void profilesAreAskedForOnATerminal_data();
  void profilesAreAskedForOnATerminal();
  void ejectsThroughUdisks();

 private:
  std::unique_ptr<TmpfsMount> drives_;
  QString noDrivesFolder_;  // why there is no drives' folder of the test's own
  QTemporaryDir scratch_;
};

// The cases that mount sticks in the drives' folder skip without it.
#define SKIP_UNLESS_DRIVES_FOLDER()                                     \
  do {                                                                  \
    if (!noDrivesFolder_.isEmpty()) QSKIP(qPrintable(noDrivesFolder_)); \
  } while (false)

void TestParamsBatch::initTestCase() {
  if (!inOwnMountNamespace()) {
    noDrivesFolder_ = QStringLiteral(
        "this case lays a drives' folder of its own over /media, which only a mount namespace "
        "of its own allows: CTest runs it in one (unshare --mount), where root may make it");
    return;
  }
  if (!QFileInfo(DrivesFolder).isDir()) {
    noDrivesFolder_ = QStringLiteral("this system has no /media to lay a folder over");
    return;
  }
  letGoOfOtherTestsSticks();
  drives_ = std::make_unique<TmpfsMount>(DrivesFolder, QStringLiteral("size=64k"));
  if (!drives_->isMounted()) noDrivesFolder_ = drives_->skipReason();
}

void TestParamsBatch::cleanupTestCase() { drives_.reset(); }

void TestParamsBatch::setsGoToSticksInTheOrderInserted() {
  SKIP_UNLESS_DRIVES_FOLDER();
  FatImageStick first(32, ImageSource::LoopDevice);
  SKIP_UNLESS_STICK(first);
  FatImageStick second(32, ImageSource::LoopDevice);
  SKIP_UNLESS_STICK(second);
  QVERIFY(first.unmount() && second.unmount());
  const QString record = scratch_.filePath(QStringLiteral("record.csv"));
  QFile::remove(record);

  BatchProcess batch(QStringLiteral(KESTRAN_PARAMS_PATH),
                     {"--profiles", "3-4", "--json", "--record", record});
  QJsonObject event = batch.nextEvent("waiting");
  QCOMPARE(event.value("set").toInt(), 1);
  QCOMPARE(event.value("words").toString(),
           QString::fromUtf8("Insert a stick for set 1 of 2: TV ZEK 3 · SID 3 · TS ID 2212"));

  QVERIFY2(first.mountAt(DrivesFolder + "/FIRST"), qPrintable(first.error()));
  event = batch.nextEvent("saved");
  QCOMPARE(event.value("set").toInt(), 1);
  QCOMPARE(event.value("root").toString(), DrivesFolder + "/FIRST");
  const QString firstSerial = event.value("serial").toString();
  // A FAT serial as the systems write it, read from the stick itself.
  QVERIFY2(QRegularExpression("^[0-9A-F]{4}-[0-9A-F]{4}$").match(firstSerial).hasMatch(),
           qPrintable(firstSerial));
  // A FUSE stick is no drive the system ejects: the technician is told to.
  QCOMPARE(event.value("ejected").toBool(), false);
  QVERIFY2(event.value("words").toString().contains("not ejected: eject it, then take it out"),
           qPrintable(event.value("words").toString()));
  QVERIFY2(event.value("ejectWords").toString().contains("Use the system's eject"),
           qPrintable(event.value("ejectWords").toString()));
  QVERIFY2(first.unmount(), qPrintable(first.error()));
  QCOMPARE(batch.nextEvent("removed").value("root").toString(), DrivesFolder + "/FIRST");
  QCOMPARE(batch.nextEvent("waiting").value("set").toInt(), 2);

  // The same stick again, at another folder: known by its serial, not written.
  QVERIFY2(first.mountAt(DrivesFolder + "/AGAIN"), qPrintable(first.error()));
  event = batch.nextEvent("refused");
  QCOMPARE(event.value("set").toInt(), 1);
  QCOMPARE(event.value("serial").toString(), firstSerial);
  QVERIFY2(event.value("words").toString().contains("already holds set 1 (TV ZEK 3)"),
           qPrintable(event.value("words").toString()));
  QVERIFY2(first.unmount(), qPrintable(first.error()));
  QCOMPARE(batch.nextEvent("removed").value("root").toString(), DrivesFolder + "/AGAIN");

  QVERIFY2(second.mountAt(DrivesFolder + "/SECOND"), qPrintable(second.error()));
  QCOMPARE(batch.nextEvent("saved").value("set").toInt(), 2);
  const QString notWell = batch.endedWell(event);
  QVERIFY2(notWell.isEmpty(), qPrintable(notWell));
  QCOMPARE(event.value("saved").toInt(), 2);
  const QJsonArray sets = event.value("sets").toArray();
  QCOMPARE(sets.size(), 2);
  QCOMPARE(sets[0].toObject().value("serial").toString(), firstSerial);
  QCOMPARE(sets[1].toObject().value("result").toString(), QStringLiteral("saved"));

  expectProfileOn(first, 3);
  expectProfileOn(second, 4);

  // The record: a header, then one line per stick the batch judged.
  QFile file(record);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 4);
  QCOMPARE(lines[0], QStringLiteral("time,set,name,sid,tsid,note,label,serial,result"));
  // The images have no label: mkfs gave them none.
  QVERIFY2(lines[1].endsWith(",1,TV ZEK 3,3,2212,,," + firstSerial + ",\"saved, not ejected\""),
           qPrintable(lines[1]));
  QVERIFY2(lines[2].contains(",1,TV ZEK 3,3,2212,,," + firstSerial + ",refused: "),
           qPrintable(lines[2]));
  QVERIFY2(lines[3].contains(",2,TV ZEK 4,4,2213,,,"), qPrintable(lines[3]));
  QVERIFY(!lines[3].contains(firstSerial));
}

void TestParamsBatch::stickNotFat32IsRefusedAndItsSetWaits() {
  SKIP_UNLESS_DRIVES_FOLDER();
  ExfatImageStick exfat;
  SKIP_UNLESS_STICK(exfat);
  // exFAT through FUSE gives the kernel no type: UDisks, udev or, without
  // them, the device's first sector tells it.
  FatImageStick fat(32, ImageSource::LoopDevice);
  SKIP_UNLESS_STICK(fat);
  QVERIFY(exfat.unmount() && fat.unmount());

  BatchProcess batch(QStringLiteral(KESTRAN_PARAMS_PATH), {"--profiles", "7", "--json"});
  QCOMPARE(batch.nextEvent("waiting").value("set").toInt(), 1);
  QVERIFY2(exfat.mountAt(DrivesFolder + "/EXFAT"), qPrintable(exfat.error()));
  QJsonObject event = batch.nextEvent("refused");
  QVERIFY2(!event.isEmpty(), qPrintable(batch.lines().join('\n') + batch.errors()));
  QCOMPARE(event.value("set").toInt(), 1);
  QCOMPARE(event.value("words").toString(),
           QStringLiteral("Nothing written: take it out and insert a FAT32 stick for set 1."));
  QVERIFY2(event.value("reason").toString().contains("exFAT"),
           qPrintable(event.value("reason").toString()));
  QCOMPARE(filesIn(exfat.path()), QStringList());
  // The set waits for the next stick, which gets it.
  QCOMPARE(batch.nextEvent("waiting").value("set").toInt(), 1);
  QVERIFY2(fat.mountAt(DrivesFolder + "/FAT"), qPrintable(fat.error()));
  QCOMPARE(batch.nextEvent("saved").value("root").toString(), DrivesFolder + "/FAT");
  const QString notWell = batch.endedWell(event);
  QVERIFY2(notWell.isEmpty(), qPrintable(notWell));
  QCOMPARE(event.value("saved").toInt(), 1);
  QCOMPARE(filesIn(exfat.path()), QStringList());
  expectProfileOn(fat, 7);
}

// A stick just mounted whose format is not known yet (its device tells it a
// moment later, as a disk service or a volume does that answers after its
// drive shows) is looked at again before its set is made to wait: here a
// FUSE stick naming a blank loop device, which gets a FAT32 boot sector 700 ms
// after the stick is mounted: after the batch's first look, which may wait
// 500 ms for udev where udevd runs, and well before the second.
void TestParamsBatch::formatToldLateIsLookedAtAgain() {
  SKIP_UNLESS_DRIVES_FOLDER();
  FaultyStick::Faults onBlankDevice;
  onBlankDevice.onBlankDevice = true;
  FaultyStick stick(onBlankDevice);
  SKIP_UNLESS_FAULTY_STICK(stick);
  // The first sector of a FAT32 file system, as mkfs.fat writes it.
  const QString image = scratch_.filePath(QStringLiteral("late.img"));
  QFile::remove(image);
  const ToolRun made = runTool(
      {QStringLiteral("mkfs.fat"), QStringLiteral("-F"), QStringLiteral("32"), QStringLiteral("-i"),
       QStringLiteral("1A7E5EC7"), QStringLiteral("-C"), image, QStringLiteral("40960")});
  if (made.exitStatus != 0) QSKIP(qPrintable("mkfs.fat made no FAT32 image: " + made.said()));
  QFile fat(image);
  QVERIFY(fat.open(QIODevice::ReadOnly));
  const QByteArray bootSector = fat.read(512);
  QCOMPARE(bootSector.mid(0x52, 8), QByteArray("FAT32   "));

  const QString root = DrivesFolder + QStringLiteral("/LATE");
  QVERIFY(QDir().mkpath(root));
  BatchProcess batch(QStringLiteral(KESTRAN_PARAMS_PATH), {"--profiles", "6", "--json"});
  QCOMPARE(batch.nextEvent("waiting").value("set").toInt(), 1);
  const ToolRun bound =
      runTool({QStringLiteral("mount"), QStringLiteral("--bind"), stick.path(), root});
  QVERIFY2(bound.exitStatus == 0, qPrintable(bound.said()));
  QThread::msleep(700);
  QFile device(stick.device());
  QVERIFY2(device.open(QIODevice::ReadWrite), qPrintable(device.errorString()));
  QCOMPARE(device.write(bootSector), qint64{512});
  QVERIFY(device.flush());
  device.close();

  const QJsonObject event = batch.nextEventOf({"saved", "refused"});
  runTool({QStringLiteral("umount"), QStringLiteral("--lazy"), root});
  QCOMPARE(event.value("event").toString(), QStringLiteral("saved"));
  QCOMPARE(event.value("serial").toString(), QStringLiteral("1A7E-5EC7"));
  QJsonObject summary;
  const QString notWell = batch.endedWell(summary);
  QVERIFY2(notWell.isEmpty(), qPrintable(notWell));
  QCOMPARE(summary.value("saved").toInt(), 1);
  const QList<QByteArray> files = profileFileBytes(6);
  for (int i = 0; i < 3; ++i) QCOMPARE(stick.storedBytes(ParameterFiles[i]), files[i]);
}

void TestParamsBatch::badPlanRowWritesNothing() {
  SKIP_UNLESS_DRIVES_FOLDER();
  FatImageStick stick(32, ImageSource::LoopDevice);
  SKIP_UNLESS_STICK(stick);
  QVERIFY(stick.unmount());
  const QString plan = scratch_.filePath(QStringLiteral("plan.csv"));
  QFile file(plan);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("name;sid;tsid;note\r\nTV A;1;2210;Rack A\r\nTV B;2;22100;Rack B\r\n");
  file.close();
  // A stick mounted while the batch would be starting: nothing may reach it.
  QVERIFY2(stick.mountAt(DrivesFolder + "/PLANNED"), qPrintable(stick.error()));

  BatchProcess batch(QStringLiteral(KESTRAN_PARAMS_PATH), {"--plan", plan});
  QVERIFY(batch.finished());
  QCOMPARE(batch.process().exitCode(), 2);
  const QString errors = batch.errors();
  QVERIFY2(errors.contains("Row 3 of the plan, column tsid: The TS ID 22100 is not a number"),
           qPrintable(errors));
  QVERIFY2(errors.contains("nothing written"), qPrintable(errors));
  QCOMPARE(batch.process().readAllStandardOutput(), QByteArray());
  QCOMPARE(filesIn(stick.path()), QStringList());
}

void TestParamsBatch::interruptBetweenSticksEndsWithTheSummary() {
  SKIP_UNLESS_DRIVES_FOLDER();
  FatImageStick present(32, ImageSource::LoopDevice);
  SKIP_UNLESS_STICK(present);
  QVERIFY2(present.mountAt(DrivesFolder + "/PRESENT"), qPrintable(present.error()));

  BatchProcess batch(QStringLiteral(KESTRAN_PARAMS_PATH), {"--profiles", "1-2"});
  // A stick that was in before the batch began is named and left alone.
  QVERIFY(batch.lineWith("'/media/PRESENT' was in before the batch began"));
  QVERIFY(batch.lineWith("Insert a stick for set 1 of 2"));
  ::kill(static_cast<pid_t>(batch.process().processId()), SIGINT);
  QVERIFY(batch.finished());
  // It ends by the signal, as the shell expects of an interrupted program.
  QCOMPARE(batch.process().exitStatus(), QProcess::CrashExit);
  while (!batch.nextLine().isNull()) {
  }
  const QString said = batch.lines().join('\n');
  QVERIFY2(said.contains("SIGINT received between sticks: the batch ends here."), qPrintable(said));
  QVERIFY2(said.contains("Batch: 0 of 2 sets saved and checked."), qPrintable(said));
  QVERIFY2(said.contains("To run them again: --profiles 1,2"), qPrintable(said));
  QCOMPARE(filesIn(present.path()), QStringList());
}

void TestParamsBatch::profilesAreAskedForOnATerminal_data() {
  QTest::addColumn<QByteArray>("typed");
  QTest::addColumn<QString>("said");
  // The exit status, or -1 where the batch goes on to wait for a stick.
  QTest::addColumn<int>("status");
  QTest::newRow("a list") << QByteArray("2-3\n")
                          << QString::fromUtf8(
                                 "Insert a stick for set 1 of 2: TV ZEK 2 · SID 2 · TS ID 2211")
                          << -1;
  QTest::newRow("beyond the profiles")
      << QByteArray("0-3\n")
      << QStringLiteral("0-3 goes beyond the profiles, which run from 1 to 99.") << 2;
  QTest::newRow("nothing typed") << QByteArray()
                                 << QStringLiteral("no profiles given; nothing written") << 2;
}

// A technician who opens the batch from a shortcut gives no option: on a
// terminal it asks for the profiles and takes the line typed by the rules of
// --profiles. util-linux's script(1) gives the program a terminal of its own.
void TestParamsBatch::profilesAreAskedForOnATerminal() {
  QFETCH(QByteArray, typed);
  QFETCH(QString, said);
  QFETCH(int, status);
  const QString terminal = QStandardPaths::findExecutable(QStringLiteral("script"));
  if (terminal.isEmpty()) QSKIP("no script(1) here to give the program a terminal");

  QProcess batch;
  batch.start(terminal, {QStringLiteral("-qfec"),
                         shellWord(QStringLiteral(KESTRAN_PARAMS_PATH)) + QStringLiteral(" batch"),
                         QStringLiteral("/dev/null")});
  QVERIFY(batch.waitForStarted());
  if (typed.isEmpty())
    batch.closeWriteChannel();  // Ctrl-D at the prompt
  else
    batch.write(typed);

  QString output;
  QDeadlineTimer deadline(20000);
  while (!output.contains(said) && !deadline.hasExpired() &&
         (batch.state() != QProcess::NotRunning || batch.bytesAvailable() > 0)) {
    batch.waitForReadyRead(100);
    output += QString::fromUtf8(batch.readAll());
  }
  QVERIFY2(output.contains(
               QStringLiteral("Profiles for this batch, one stick each (such as 1-8 or 1-4,7): ")),
           qPrintable(output));
  QVERIFY2(output.contains(said), qPrintable(output));
  if (status >= 0) {
    QVERIFY(batch.waitForFinished(20000));
    QCOMPARE(batch.exitCode(), status);
  } else {
    // It waits for a stick; closing its terminal ends it, as a hang-up does.
    QVERIFY(batch.state() == QProcess::Running);
    batch.kill();
    QVERIFY(batch.waitForFinished(20000));
  }
}

void TestParamsBatch::ejectsThroughUdisks() {
  // An ext4 image on a loop device, which script/test-eject's udisksd manages
  // (the kernel of a container may mount no FAT).
  const QString device = qEnvironmentVariable("KESTRAN_BATCH_TEST_DEVICE");
  const QString image = qEnvironmentVariable("KESTRAN_BATCH_TEST_IMAGE");
  if (device.isEmpty() || image.isEmpty())
    QSKIP("needs the stick, system bus, udevd and udisksd that script/test-eject sets up");

  BatchProcess batch(QStringLiteral(KESTRAN_PARAMS_PATH), {"--profiles", "9", "--json", "--yes"});
  QCOMPARE(batch.nextEvent("waiting").value("set").toInt(), 1);
  // Mounted as the desktop mounts a stick: in UDisks' drives' folder.
  QProcess mount;
  mount.start(QStringLiteral("udisksctl"), {"mount", "--no-user-interaction", "-b", device});
  QVERIFY(mount.waitForFinished(30000));
  QVERIFY2(mount.exitCode() == 0, mount.readAllStandardError().constData());
  const QJsonObject saved = batch.nextEvent("saved");
  QVERIFY2(saved.value("ejected").toBool(), qPrintable(batch.lines().join('\n')));
  QCOMPARE(saved.value("eject").toString(), QStringLiteral("ejected"));
  QVERIFY2(saved.value("words").toString().contains("ejected: take it out"),
           qPrintable(saved.value("words").toString()));
  // The eject unmounted it; the last set's stick is not waited for.
  QVERIFY(!isMountedAt(saved.value("root").toString()));
  QJsonObject summary;
  const QString notWell = batch.endedWell(summary);
  QVERIFY2(notWell.isEmpty(), qPrintable(notWell));
  QCOMPARE(summary.value("saved").toInt(), 1);

  // Read from the image by e2fsprogs, which shares nothing with the kernel's driver.
  QProcess read;
  read.start(findTool(QStringLiteral("debugfs")), {"-R", "cat /TSID.txt", image});
  QVERIFY(read.waitForFinished(30000));
  QCOMPARE(read.readAllStandardOutput(), QByteArray("2218"));
}

QTEST_GUILESS_MAIN(TestParamsBatch)
#include "tst_params_batch.moc"
