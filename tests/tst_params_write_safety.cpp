// What `kestran-params write` guarantees about where and how it saves, run as
// a real process: views of the system refused, the system's own mount points
// asked about, one save to a stick at a time, names that are no plain file
// refused (and flagged by `show`), and the system disk never ejected.
#include "core/parameters/profile.h"

#include "support/other_save.h"
#include "support/other_user.h"
#include "support/process_run.h"
#include "support/special_files.h"
#include "support/taken_names.h"
#include "support/stick_files.h"
#include "support/system_answers.h"
#include "support/system_features.h"
#include "support/tmpfs_mount.h"

#include <QtTest>

#include <memory>

namespace {

ProcessResult runParams(const QStringList &arguments,
                        const std::function<void(QProcess &)> &setUp = {}) {
  return runProgram(QStringLiteral(KESTRAN_PARAMS_PATH), arguments, setUp);
}

using Stick = TmpfsStick;

const QStringList ParameterFiles{"ProgName.txt", "SID.txt", "TSID.txt"};

}  // namespace

Q_DECLARE_METATYPE(OtherSave::Locks)

class TestParamsWriteSafety : public QObject {
  Q_OBJECT

 private slots:
  void viewsOfTheSystemAreRefused_data();
  void viewsOfTheSystemAreRefused();
  void resaveToAStickFullOfTheOldSet();
  void leftOverStickFolderOnRunIsAsked();
  void concurrentSavesLeaveOneWholeSet();
  void anotherSaveRunningWritesNothing_data();
  void anotherSaveRunningWritesNothing();
  void waitForAnotherSaveIsNoSilentStick();
  void linkAtTheLockFileIsNotFollowed();
  void lockHoldsOnARootThatCannotBeRead();
  void takenNameWritesNothing_data();
  void takenNameWritesNothing();
  void systemDiskIsNeverEjected_data();
  void systemDiskIsNeverEjected();
  void jsonSaysEveryOutcomeOnce_data();
  void jsonSaysEveryOutcomeOnce();
};

void TestParamsWriteSafety::viewsOfTheSystemAreRefused_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("type");

  QTest::newRow("write /dev") << "write"
                              << "/dev"
                              << "devtmpfs";
  QTest::newRow("write /proc/self") << "write"
                                    << "/proc/self"
                                    << "proc";
  QTest::newRow("eject /sys") << "eject"
                              << "/sys"
                              << "sysfs";
}

void TestParamsWriteSafety::viewsOfTheSystemAreRefused() {
  SKIP_UNLESS_SYSTEM_HAS(KernelViews);
  QFETCH(QString, command);
  QFETCH(QString, folder);
  QFETCH(QString, type);
  const QString root = QStorageInfo(folder).rootPath();
  if (QStorageInfo(folder).fileSystemType() != type.toUtf8())
    QSKIP(qPrintable(root + " is no " + type + " mount on this machine"));

  // In a mount namespace of its own, where the view is mounted read-only: a
  // refusal that broke cannot leave files in the machine's own /dev.
  SKIP_UNLESS_SYSTEM_HAS(MountNamespaces);
  const char *const remountThenRun =
      "mount -o remount,bind,ro \"$1\" || exit 99\n"
      "shift; exec \"$0\" \"$@\"";
  const ProcessResult result = runProgram(
      QStringLiteral("unshare"), {"--mount", "--propagation", "private", "sh", "-c", remountThenRun,
                                  KESTRAN_PARAMS_PATH, root, command, folder});
  if (result.status == 99)
    QSKIP(qPrintable("cannot mount " + root + " read-only here: " + result.errLines.join(' ')));
  QCOMPARE(result.errLines,
           QStringList({"kestran-params: '" + root + "' is not a disk but a view of the system (" +
                            type + "). Pick the USB disk.",
                        "kestran-params: Try 'kestran-params " + command +
                            " --help' for more information."}));
  QCOMPARE(result.status, 2);
  QCOMPARE(result.out, QString());
  for (const QString &name : ParameterFiles) QVERIFY(!QFileInfo::exists(root + "/" + name));
}

void TestParamsWriteSafety::resaveToAStickFullOfTheOldSet() {
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  QCOMPARE(runParams({"write", "--profile", "1", stick.path()}).status, 0);
  // Everything else on the stick fills the rest: only the old set's own room
  // is left for the new one, as on a stick filled with recordings.
  QFile filler(stick.path() + "/recording.ts");
  QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  const QByteArray block(512, 'x');
  while (filler.write(block) == block.size()) {
  }
  filler.close();
  const qint64 left = QStorageInfo(stick.path()).bytesAvailable();
  QVERIFY2(left < 4096, qPrintable(QString::number(left) + " bytes are still free"));

  const ProcessResult result = runParams({"write", "--profile", "2", stick.path()});
  QCOMPARE(result.errLines, QStringList());
  QCOMPARE(result.status, 0);
  const kestran::ProfileParameters set = kestran::deriveProfile(2);
  QCOMPARE(readFileBytes(stick.path() + "/ProgName.txt"),
           QByteArray::fromStdString(set.serviceName).leftJustified(11, ' '));
  QCOMPARE(readFileBytes(stick.path() + "/SID.txt"), QByteArray::fromStdString(set.serviceId));
  QCOMPARE(readFileBytes(stick.path() + "/TSID.txt"), QByteArray::fromStdString(set.tsId));
}

void TestParamsWriteSafety::leftOverStickFolderOnRunIsAsked() {
  SKIP_UNLESS_SYSTEM_HAS(MountNamespaces);
  // On systemd machines /run is a tmpfs, and the folder of a stick pulled
  // out without an eject stays there. In a namespace of its own the program
  // gets such a /run without touching the machine's.
  const QString script = QStringLiteral(
      "mount -t tmpfs -o size=64k tmpfs /run || exit 99\n"
      "mkdir -p /run/media/tech/STICK\n"
      "\"$0\" write /run/media/tech/STICK\n"
      "status=$?\n"
      "ls -A /run\n"
      "exit $status\n");
  const ProcessResult result =
      runProgram(QStringLiteral("unshare"),
                 {"--mount", "--propagation", "private", "sh", "-c", script, KESTRAN_PARAMS_PATH});
  if (result.status == 99 || (result.status != 2 && result.errLines.join(' ').contains("unshare")))
    QSKIP(qPrintable("no mount namespace here: " + result.errLines.join(' ')));
  QCOMPARE(result.errLines,
           QStringList({"kestran-params: '/run/media/tech/STICK' is not a mounted USB disk: the "
                        "files would go to '/run' on this computer.",
                        "kestran-params: Plug the USB disk in again, then choose its folder.",
                        "kestran-params: --yes writes there on purpose, though it is not a USB "
                        "disk.",
                        "kestran-params: nothing written"}));
  QCOMPARE(result.status, 2);
  QCOMPARE(result.out, QStringLiteral("media\n"));  // nothing written beside the folder
}

void TestParamsWriteSafety::concurrentSavesLeaveOneWholeSet() {
  Stick stick(QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(stick.mount);

  // Each writer saves a profile of its own, all at once; whichever ends last,
  // the three files must be one writer's set. Interleaved writers show only
  // now and then, so several rounds (fewer under Wine, where each process
  // takes a good part of a second to start).
  const auto [rounds, writersEach] = affordableProcessRounds();
  for (int round = 0; round < rounds; ++round) {
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int profile = 1; profile <= writersEach; ++profile) {
      auto writer = std::make_unique<QProcess>();
      writer->start(QStringLiteral(KESTRAN_PARAMS_PATH),
                    {"write", "--profile", QString::number(profile), "--sid",
                     QString::number(profile), stick.path()});
      writers.push_back(std::move(writer));
    }
    for (auto &writer : writers) {
      QVERIFY(writer->waitForFinished(60000));
      QCOMPARE(writer->exitCode(), 0);
      QVERIFY(writer->readAllStandardOutput().contains("read back"));
    }

    const QByteArray sid = readFileBytes(stick.path() + "/SID.txt");
    QVERIFY2(sid.toInt() >= 1 && sid.toInt() <= writersEach, sid.constData());
    const kestran::ProfileParameters set = kestran::deriveProfile(sid.toInt());
    QCOMPARE(readFileBytes(stick.path() + "/ProgName.txt"),
             QByteArray::fromStdString(set.serviceName).leftJustified(11, ' '));
    QCOMPARE(readFileBytes(stick.path() + "/TSID.txt"), QByteArray::fromStdString(set.tsId));
  }
}

void TestParamsWriteSafety::anotherSaveRunningWritesNothing_data() {
  QTest::addColumn<OtherSave::Locks>("locks");

  QTest::newRow("both locks") << OtherSave::Locks::Both;
  // A save from another mount namespace sees another /run/lock: only the
  // root folder's own lock keeps the two apart.
  QTest::newRow("only the root folder's lock") << OtherSave::Locks::RootFolderOnly;
  // A save that could not lock the root (no right to read it) holds only
  // the lock file.
  QTest::newRow("only the lock file") << OtherSave::Locks::LockFileOnly;
}

void TestParamsWriteSafety::anotherSaveRunningWritesNothing() {
  QFETCH(OtherSave::Locks, locks);
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  QVERIFY(writeFileBytes(stick.path() + "/SID.txt", "2214"));

  // Another save holds the stick for longer than a save waits.
  const OtherSave other(stick.path(), std::chrono::hours(1), locks);
  if (!other.holds()) QSKIP(qPrintable(other.failure()));

  QElapsedTimer waited;
  waited.start();
  const ProcessResult result = runParams({"write", "--profile", "5", stick.path()});
  QCOMPARE(result.errLines, QStringList({"kestran-params: Another save to '" + stick.shown() +
                                             "' is still running. Wait for it to end, then save "
                                             "again.",
                                         "kestran-params: nothing written"}));
  QCOMPARE(result.status, 1);
  QCOMPARE(result.out, QString());
  QVERIFY2(waited.elapsed() >= 4000, "the writer gave up without waiting");
  QCOMPARE(filesIn(stick.path()), QStringList({"SID.txt"}));
  QCOMPARE(readFileBytes(stick.path() + "/SID.txt"), QByteArray("2214"));
}

void TestParamsWriteSafety::waitForAnotherSaveIsNoSilentStick() {
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // The other save ends 4.5 s on, within the wait for its lock, but longer
  // than a stick may stay silent: the waiting is the lock's, not the stick's.
  const OtherSave other(stick.path(), std::chrono::milliseconds(4500));
  QVERIFY(other.holds());

  const ProcessResult result = runParams({"write", "--profile", "5", stick.path()});
  QCOMPARE(result.errLines, QStringList());
  QCOMPARE(result.status, 0);
  QCOMPARE(readFileBytes(stick.path() + "/SID.txt"), QByteArray("5"));
}

void TestParamsWriteSafety::linkAtTheLockFileIsNotFollowed() {
  // /run/lock is open to every user: a link planted at the lock file's name
  // must not lead a save, run by root say, to another file.
  if (!QFileInfo(QStringLiteral("/run/lock")).isDir()) QSKIP("this system has no /run/lock");
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  const QString lockFile = saveLockFileIn(QStringLiteral("/run/lock"), stick.path());
  if (lockFile.isEmpty()) QSKIP("this system keeps no lock file for a save");
  QTemporaryDir elsewhere;
  const QString target = elsewhere.filePath(QStringLiteral("shadow"));
  QVERIFY(writeFileBytes(target, "secret"));
  QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  QFile::remove(lockFile);
  const QString planted = makeFileLink(target, lockFile);
  if (!planted.isEmpty()) QSKIP(qPrintable("cannot plant a link in /run/lock: " + planted));
  const auto removeLink = qScopeGuard([&] { QFile::remove(lockFile); });

  {
    // The save still locks: another one holding the stick keeps it out.
    const OtherSave other(stick.path());
    QVERIFY(other.holds());
    const ProcessResult busy = runParams({"write", "--profile", "5", stick.path()});
    QCOMPARE(busy.errLines,
             QStringList({"kestran-params: Another save to '" + stick.shown() +
                              "' is still running. Wait for it to end, then save again.",
                          "kestran-params: nothing written"}));
    QCOMPARE(busy.status, 1);
    QCOMPARE(filesIn(stick.path()), QStringList());
  }
  const ProcessResult result = runParams({"write", "--profile", "5", stick.path()});
  QCOMPARE(result.errLines, QStringList());
  QCOMPARE(result.status, 0);
  QCOMPARE(filesIn(stick.path()), ParameterFiles);

  QCOMPARE(QFile::permissions(target), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
  QCOMPARE(readFileBytes(target), QByteArray("secret"));
  QVERIFY(QFileInfo(lockFile).isSymLink());
}

void TestParamsWriteSafety::lockHoldsOnARootThatCannotBeRead() {
  SKIP_UNLESS_SYSTEM_HAS(MountNamespaces);
  const ProgramAsOtherUser params(QStringLiteral(KESTRAN_PARAMS_PATH));
  SKIP_UNLESS_AS_OTHER_USER(params);
  // A stick whose root any user may write into but not list (mode 0333), in
  // a folder any user may reach.
  QTemporaryDir place;
  QVERIFY(QFile::setPermissions(place.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
  const QString root = place.filePath(QStringLiteral("stick"));
  QVERIFY(QDir().mkdir(root));
  TmpfsMount stick(root, QStringLiteral("size=64k,mode=0333"));
  SKIP_UNLESS_MOUNTED(stick);

  {
    // Another save holds the stick: the user who cannot read its root must
    // still find it locked, and wait, and write nothing.
    const OtherSave other(stick.path());
    QVERIFY(other.holds());
    const ProcessResult result = params.run({"write", "--profile", "5", stick.path()});
    QCOMPARE(result.errLines,
             QStringList({"kestran-params: Another save to '" + stick.path() +
                              "' is still running. Wait for it to end, then save again.",
                          "kestran-params: nothing written"}));
    QCOMPARE(result.status, 1);
    QCOMPARE(filesIn(stick.path()), QStringList());
  }
  // Alone, the same user saves there: the lock, not the rights, stopped it.
  const ProcessResult result = params.run({"write", "--profile", "5", stick.path()});
  QCOMPARE(result.status, 0);
  QCOMPARE(filesIn(stick.path()), ParameterFiles);
}

void TestParamsWriteSafety::takenNameWritesNothing_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("onSystemDisk");
  int row = 0;
  for (const QString &kind : TakenName::kinds()) {
    const QString &name = ParameterFiles.at(row++ % 3);
    QTest::newRow(qPrintable(kind + " at " + name)) << kind << name << false;
  }
  // A disk the save would only ask about: the refusal comes first, with no
  // question that --yes could answer.
  QTest::newRow("folder at SID.txt on the system disk") << "folder"
                                                        << "SID.txt" << true;
}

void TestParamsWriteSafety::takenNameWritesNothing() {
  QFETCH(QString, kind);
  QFETCH(QString, name);
  QFETCH(bool, onSystemDisk);
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // The stick holds an earlier set; the other names must keep it.
  for (const QString &file : ParameterFiles)
    if (file != name) QVERIFY(writeFileBytes(stick.path() + "/" + file, "OLD"));
  const TakenName taken(kind, stick.path() + "/" + name);
  if (!taken.skipReason().isEmpty()) QSKIP(qPrintable(taken.skipReason()));

  // With the home folder on the stick, the stick is the user's own disk.
  const ProcessResult result =
      runParams({"write", "--sid", "42", "--tsid", "7", stick.path()}, [&](QProcess &process) {
        if (!onSystemDisk) return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), stick.path());
        environment.insert(QStringLiteral("USERPROFILE"), stick.shown());
        process.setProcessEnvironment(environment);
      });
  QCOMPARE(result.out, QString());
  QCOMPARE(result.errLines.size(), 2);
  QVERIFY2(result.errLines.first().startsWith("kestran-params: " + name + " on '" + stick.shown() +
                                              "' is "),
           qPrintable(result.errLines.first()));
  QCOMPARE(result.errLines.last(), QStringLiteral("kestran-params: nothing written"));
  QCOMPARE(result.status, 1);
  for (const QString &file : ParameterFiles)
    if (file != name) QCOMPARE(readFileBytes(stick.path() + "/" + file), QByteArray("OLD"));
  QCOMPARE(taken.harmDone(), QString());

  // `show` flags what `write` refused.
  if (kind == QLatin1String("second name")) {
    const ProcessResult shown = runParams({"show", stick.path()});
    QVERIFY2(!shown.out.split('\n').filter(QRegularExpression("^Problem: " + name)).isEmpty(),
             qPrintable(shown.out));
    QCOMPARE(shown.status, 1);
  }
}

void TestParamsWriteSafety::systemDiskIsNeverEjected_data() {
  QTest::addColumn<QString>("chosen");  // STICK stands for the home disk's root

  QTest::newRow("the disk's root") << "STICK";
  // A folder that is no mount, such as a pulled stick's empty mount point:
  // the files go to the disk that holds it, which must stay in.
  QTest::newRow("a folder on it that is no mount") << "STICK/media/STICK";
}

void TestParamsWriteSafety::systemDiskIsNeverEjected() {
  QFETCH(QString, chosen);
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  chosen.replace(QStringLiteral("STICK"), stick.path());
  QVERIFY(QDir().mkpath(chosen));
  // With the home folder on the stick, the stick is the user's own disk:
  // --yes writes there, and --eject must still leave it in.
  const auto homeOnStick = [&](QProcess &process) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), stick.path());
    environment.insert(QStringLiteral("USERPROFILE"), stick.shown());
    process.setProcessEnvironment(environment);
  };
  const ProcessResult result = runParams({"write", "--yes", "--eject", chosen}, homeOnStick);
  QCOMPARE(result.errLines, QStringList({"kestran-params: '" + stick.shown() +
                                         "' is on the system disk, not a stick; not ejected"}));
  // Written and checked, only not ejected.
  QCOMPARE(result.status, 3);
  QVERIFY2(!result.out.contains("Eject "), qPrintable(result.out));
  for (const QString &file : ParameterFiles) QVERIFY(QFileInfo::exists(stick.path() + "/" + file));
  QVERIFY(QFileInfo(chosen).isDir());

  // Nor does eject on its own: a wrong folder, with the hint to the help.
  if (chosen != stick.path()) return;
  const ProcessResult ejected = runParams({"eject", stick.path()}, homeOnStick);
  QCOMPARE(
      ejected.errLines,
      QStringList({"kestran-params: '" + stick.shown() +
                       "' is on the computer's own system disk, not on a USB disk. Not ejected.",
                   "kestran-params: Try 'kestran-params eject --help' for more information."}));
  QCOMPARE(ejected.status, 2);
  QVERIFY(QFileInfo(stick.path()).isDir());
}

// How the stick of a row is set up before `write --json` runs.
enum class Setting {
  Plain,
  // A folder at SID.txt: the plan refuses the set.
  NameTaken,
  // The home folder on the stick: the stick is the user's own disk.
  HomeOnStick,
  // Another save holds the stick's lock for the whole wait.
  AnotherSave,
  // Mounted read-only: every file fails.
  ReadOnly,
};

void TestParamsWriteSafety::jsonSaysEveryOutcomeOnce_data() {
  QTest::addColumn<int>("setting");
  QTest::addColumn<QStringList>("options");  // before the stick's folder
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("outcome");
  QTest::addColumn<int>("written");

  QTest::newRow("value refused") << int(Setting::Plain) << QStringList{"--sid", "0"} << 2
                                 << "refused" << 0;
  QTest::newRow("name taken") << int(Setting::NameTaken) << QStringList() << 1 << "refused" << 0;
  QTest::newRow("asked") << int(Setting::HomeOnStick) << QStringList() << 2 << "asked" << 0;
  QTest::newRow("busy") << int(Setting::AnotherSave) << QStringList() << 1 << "busy" << 0;
  QTest::newRow("written") << int(Setting::Plain) << QStringList() << 0 << "written" << 3;
  QTest::newRow("failed") << int(Setting::ReadOnly) << QStringList() << 1 << "failed" << 0;
  // Written and checked, only not ejected: a status of its own.
  QTest::newRow("written, not ejected")
      << int(Setting::HomeOnStick) << QStringList{"--yes", "--eject"} << 3 << "written" << 3;
}

void TestParamsWriteSafety::jsonSaysEveryOutcomeOnce() {
  QFETCH(int, setting);
  QFETCH(QStringList, options);
  QFETCH(int, status);
  QFETCH(QString, outcome);
  QFETCH(int, written);
  Stick stick(setting == int(Setting::ReadOnly) ? QStringLiteral("ro,size=64k")
                                                : QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  if (setting == int(Setting::NameTaken)) QVERIFY(QDir(stick.path()).mkdir("SID.txt"));
  std::unique_ptr<OtherSave> other;
  if (setting == int(Setting::AnotherSave)) {
    other = std::make_unique<OtherSave>(stick.path());
    if (!other->holds()) QSKIP(qPrintable(other->failure()));
  }
  const auto homeOnStick = [&](QProcess &process) {
    if (setting != int(Setting::HomeOnStick)) return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), stick.path());
    environment.insert(QStringLiteral("USERPROFILE"), stick.shown());
    process.setProcessEnvironment(environment);
  };

  const ProcessResult result =
      runParams(QStringList{"write", "--json"} + options + QStringList{stick.path()}, homeOnStick);
  QCOMPARE(result.status, status);
  // One object on one line, and nothing else on standard output.
  QCOMPARE(result.out.count(QLatin1Char('\n')), 1);
  QVERIFY2(result.out.endsWith(QLatin1Char('\n')), qPrintable(result.out));
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
  QCOMPARE(error.error, QJsonParseError::NoError);
  QVERIFY(document.isObject());
  const QJsonObject object = document.object();
  QCOMPARE(object.value("outcome").toString(), outcome);
  QCOMPARE(object.value("status").toInt(-1), status);
  QCOMPARE(object.value("written").toInt(-1), written);
  QCOMPARE(object.value("checked").toBool(), outcome == "written");
  // What stopped a save that wrote nothing is named, with its words.
  if (written == 0 && outcome != "failed")
    QVERIFY2(!object.value("findings").toArray().isEmpty() || object.contains("message"),
             qPrintable(result.out));
  if (setting == int(Setting::NameTaken))
    QCOMPARE(object.value("findings").toArray()[0].toObject().value("kind").toString(),
             QStringLiteral("name-taken"));
  if (options.contains("--eject"))
    QCOMPARE(object.value("eject").toObject().value("result").toString(),
             QStringLiteral("not-ejectable"));
  else
    QVERIFY(!object.contains("eject"));
}

QTEST_GUILESS_MAIN(TestParamsWriteSafety)
#include "tst_params_write_safety.moc"
