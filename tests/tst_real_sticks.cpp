// Saves onto real FAT32 and exFAT sticks, each an image mounted through its
// FUSE driver: through the library, the real kestran-params process and the
// real window with its folder picker. What landed is read from the unmounted
// image by a reader of its own (mtools) or through the stick plugged in again,
// and the file system checker must find the stick clean. The format of FAT32,
// FAT16, exFAT and NTFS sticks on loop devices, as the system's disk services
// tell it, and never as a stale udev entry tells it. An ext4 stick whose free
// blocks are kept for root, saved to as a normal user. An ext4 stick and one
// on a device whose format no one can tell, each asked about.
#include "ui/main.h"
#include "ui/proportional_image.h"
#include "ui/save_status_strip.h"

#include "core/stick/drive_root.h"
#include "core/stick/parameter_export.h"
#include "core/stick/parameter_files.h"
#include "core/stick/stick_format.h"

#include "support/ext4_stick.h"
#include "support/faulty_stick.h"
#include "support/fuse_stick.h"
#include "support/modal_dialogs.h"
#include "support/mount_tools.h"
#include "support/other_user.h"
#include "support/tmpfs_mount.h"
#include "support/process_run.h"
#include "support/window_driver.h"
#include "support/strip_link.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <QtWidgets>

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QStringList ParameterFiles{"ProgName.txt", "SID.txt", "TSID.txt"};

// What the technician enters, and the bytes the three files must then hold.
struct Entry {
  QString name;
  QString sid;
  QString tsid;
  std::array<QByteArray, 3> bytes;
};

// 9 characters in exactly 11 bytes: two of them take two bytes each, and no
// blank is added.
const Entry First{QString::fromUtf8("Señal Año"),
                  "0042",
                  "2214",
                  {QByteArray("Se\xC3\xB1"
                              "al A\xC3\xB1"
                              "o"),
                   "0042", "2214"}};
// Shorter identifiers than the first: a rewrite that does not cut the old
// file leaves its tail behind.
const Entry Second{"TV", "7", "15", {"TV         ", "7", "15"}};

QByteArray readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

QStringList filesIn(const QString &folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

struct Result {
  int status = -1;  // -1: did not exit normally
  QString out;
  QString err;
};

Result runParams(const QStringList &arguments) {
  QProcess process;
  process.start(QStringLiteral(KESTRAN_PARAMS_PATH), arguments);
  if (!process.waitForFinished(30000)) return {};
  Result result;
  if (process.exitStatus() == QProcess::NormalExit) result.status = process.exitCode();
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  return result;
}

// Unmounts the stick cleanly, checks its file system and reads the three files
// back by a way that shares nothing with the save: mtools on the FAT32 image;
// exFAT's driver started afresh, which only has the device to read from.
void expectOnStick(FuseImageStick &stick, const Entry &entry) {
  QVERIFY2(stick.unmount(), qPrintable(stick.error()));
  const FsckResult fsck = stick.check();
  QVERIFY2(fsck.clean(),
           qPrintable(QStringLiteral("status %1: %2").arg(fsck.exitStatus).arg(fsck.output)));
  if (auto *fat = dynamic_cast<FatImageStick *>(&stick)) {
    // The long names as typed: the modulator looks for this case.
    QCOMPARE(fat->namesWithMtools(), QStringList({"DCIM/", "ProgName.txt", "SID.txt", "TSID.txt"}));
    for (int i = 0; i < 3; ++i) QCOMPARE(fat->readWithMtools(ParameterFiles[i]), entry.bytes[i]);
  } else {
    QVERIFY2(stick.mount(), qPrintable(stick.error()));
    QCOMPARE(filesIn(stick.path()), QStringList({"DCIM", "ProgName.txt", "SID.txt", "TSID.txt"}));
    for (int i = 0; i < 3; ++i)
      QCOMPARE(readFile(stick.filePath(ParameterFiles[i])), entry.bytes[i]);
  }
}

// Why the system cannot be expected to tell the format of `stick` here, or
// empty when it can: script/test-eject runs the disk services for the test
// and names the one that must answer (KESTRAN_FORMAT_SERVICE: "udisks" or
// "udev"). A stick mounted from its image file needs none.
QString formatServiceMissing(const FuseImageStick &stick) {
  if (stick.loopDevice().isEmpty() || qEnvironmentVariableIsSet("KESTRAN_FORMAT_SERVICE"))
    return {};
  return QStringLiteral(
             "no disk service of the test's own runs here to tell the format of %1; "
             "script/test-eject runs this test with udev and with UDisks")
      .arg(stick.loopDevice());
}

// Waits until the disk services have probed the stick's new device, as they
// have long done for a stick a technician plugs in: until `show` names a
// format other than the mount table's FUSE. False after 10 seconds.
bool waitForTheFormat(const FuseImageStick &stick) {
  return QTest::qWaitFor(
      [&] {
        const Result shown = runParams({"show", "--json", stick.path()});
        const QString type =
            QJsonDocument::fromJson(shown.out.toUtf8()).object().value("fileSystem").toString();
        return !type.isEmpty() && !type.startsWith("fuse");
      },
      10000);
}

}  // namespace

class TestRealSticks : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void savesTheExactBytes_data();
  void savesTheExactBytes();
  void stickPulledBeforeTheSaveGetsNothing();
  void stickPulledOutMidSave_data();
  void stickPulledOutMidSave();
  void showNamesTheFormat_data();
  void showNamesTheFormat();
  void writeAndShowNameTheStick_data();
  void writeAndShowNameTheStick();
  void windowAsksBeforeWritingWhereTheModulatorCannotRead_data();
  void windowAsksBeforeWritingWhereTheModulatorCannotRead();
  void windowReceiptNamesTheStick_data();
  void windowReceiptNamesTheStick();
  void writeNeedsYesWhereTheModulatorCannotRead_data();
  void writeNeedsYesWhereTheModulatorCannotRead();
  void staleUdevEntryDoesNotNameTheFormat_data();
  void staleUdevEntryDoesNotNameTheFormat();
  void blocksKeptForRootAreNoRoomForAUser();
  void everyOtherFormatOnADeviceIsAskedAbout_data();
  void everyOtherFormatOnADeviceIsAskedAbout();

 private:
  // Saves `entry` to `chosen` through `frontEnd`; what went wrong, or empty.
  QString save(const QString &frontEnd, const QString &chosen, const Entry &entry);
};

QString TestRealSticks::save(const QString &frontEnd, const QString &chosen, const Entry &entry) {
  // An exFAT stick on a device is asked about first, by both programs:
  // as exFAT where the system tells it (udev or UDisks runs), as a format
  // that could not be checked where it does not. What is saved after the yes
  // is what counts here; the words after it may be either, as the system may
  // learn the format between the test's look and the program's.
  const bool formatAsks =
      kestran::judgeStickFormat(
          kestran::resolveChosenFolder(QFile::encodeName(chosen).toStdString()).format)
          .asksFirst();
  if (frontEnd == "library") {
    const kestran::ChosenFolder target =
        kestran::resolveChosenFolder(QFile::encodeName(chosen).toStdString());
    // A stick mounted at a folder of its own is a stick, asked about nothing.
    if (target.kind != kestran::RootKind::Ordinary) return "not taken for a stick";
    const kestran::SaveReport report = kestran::saveParameterFiles(
        target.root,
        kestran::buildParameterContents(entry.name.toStdString(), entry.sid.toStdString(),
                                        entry.tsid.toStdString()));
    if (report.busy) return "busy";
    // The look under the lock found the stick gone before the first byte.
    if (!report.refusals.empty())
      return report.refusals.front().kind == kestran::PlanFinding::Kind::StickGone ? "refused: gone"
                                                                                   : "refused";
    QStringList failed;
    for (const kestran::FailedFile &failure : report.failures)
      failed << QStringLiteral("%1 (error %2)")
                    .arg(QString::fromStdString(failure.fileName))
                    .arg(failure.errorNumber);
    return failed.join(", ");
  }
  if (frontEnd == "kestran-params") {
    QStringList arguments{"write", "--name", entry.name, "--sid", entry.sid, "--tsid", entry.tsid};
    if (formatAsks) arguments << "--yes";
    const Result result = runParams(arguments << chosen);
    // The files go to the root of the stick, the folder above the one chosen.
    const QString root = "kestran-params: Saved and checked: '" + QFileInfo(chosen).path() + "'";
    const QStringList warnings{
        root + " (exFAT: the modulator will not read it)\n",
        root + " (its format could not be checked: the modulator reads only FAT32)\n"};
    const bool warnedRight = formatAsks ? warnings.contains(result.err) : result.err.isEmpty();
    return result.status == 0 && warnedRight
               ? QString()
               : QStringLiteral("status %1: %2%3").arg(result.status).arg(result.out, result.err);
  }
  WindowDriver window;
  if (!window.open()) return "the window did not come up";
  window.nameBox()->setText(entry.name);
  window.serviceIdBox()->setText(entry.sid);
  window.tsIdBox()->setText(entry.tsid);
  window.answerPicker(chosen);
  if (formatAsks) window.answerMessage(QMessageBox::Yes);
  window.clickSave();
  // An error box or a question would be a dialog nobody expected.
  if (!window.dialogMismatches().isEmpty())
    return "dialogs: " + window.dialogMismatches().join(", ");
  // The receipt: the values saved, and the stick, which has no label here,
  // by its own folder.
  const QString strip = stripText(window.strip());
  const QString stickFolder = QFileInfo(QFileInfo(chosen).path()).fileName();
  const QStringList warnings =
      formatAsks ? QStringList{" (exFAT: the modulator will not read it)",
                               " (its format could not be checked: the modulator reads only FAT32)"}
                 : QStringList{""};
  const QString receipt = QString::fromUtf8("Saved and checked: %1 · SID %2 · TS ID %3 on %4")
                              .arg(entry.name, entry.sid, entry.tsid, stickFolder);
  const bool saysIt = std::any_of(warnings.begin(), warnings.end(), [&](const QString &warning) {
    return strip == receipt + warning;
  });
  return saysIt ? QString() : "the strip says " + strip;
}

// script/test-eject runs this program in a mount namespace of its own too,
// which began with a copy of the sticks of the tests running beside it.
void TestRealSticks::initTestCase() { letGoOfOtherTestsSticks(); }

void TestRealSticks::savesTheExactBytes_data() {
  QTest::addColumn<QString>("fileSystem");
  QTest::addColumn<QString>("frontEnd");

  for (const char *fileSystem : {"FAT32", "exFAT"})
    for (const char *frontEnd : {"library", "kestran-params", "window"})
      QTest::addRow("%s, %s", fileSystem, frontEnd) << fileSystem << frontEnd;
}

void TestRealSticks::savesTheExactBytes() {
  QFETCH(QString, fileSystem);
  QFETCH(QString, frontEnd);
  const std::unique_ptr<FuseImageStick> stick = makeImageStick(fileSystem);
  SKIP_UNLESS_STICK(*stick);
  // A folder on the stick: the files go to the stick's root all the same.
  const QString chosen = stick->filePath("DCIM");
  QVERIFY(QDir().mkdir(chosen));

  QCOMPARE(save(frontEnd, chosen, First), QString());
  QCOMPARE(filesIn(chosen), QStringList());
  expectOnStick(*stick, First);
  if (QTest::currentTestFailed()) return;

  // fusefat damages a rewritten file by itself; exFAT's driver rewrites
  // properly, so there a second save must replace every byte of the first.
  if (fileSystem == "FAT32") return;
  QCOMPARE(save(frontEnd, chosen, Second), QString());
  expectOnStick(*stick, Second);
}

void TestRealSticks::stickPulledBeforeTheSaveGetsNothing() {
  // Pulled out after it was chosen: its mount is still listed but answers
  // every call with an error, and the save must not fall through to the
  // folder under it or the one above.
  FatImageStick stick;
  SKIP_UNLESS_STICK(stick);
  const QString above = QFileInfo(stick.path()).path();
  const QStringList aboveBefore = filesIn(above);
  stick.pullOut();

  // Nothing written: every file failed, whatever error number the dead mount
  // maps to, or, where the system still had the mount's root in its cache
  // when the root was held, the look before the first byte found it gone.
  QString failed = save("library", stick.path(), First);
  failed.remove(QRegularExpression(" \\(error \\d+\\)"));
  QVERIFY2(failed == "ProgName.txt, SID.txt, TSID.txt" || failed == "refused: gone",
           qPrintable(failed));
  // The tool says the stick went away, before writing anything.
  const Result result = runParams({"write", stick.path()});
  QVERIFY2(
      result.status == 1 && result.err.contains("is gone or does not answer"),
      qPrintable(QStringLiteral("status %1: %2%3").arg(result.status).arg(result.out, result.err)));
  QCOMPARE(filesIn(above), aboveBefore);
  QVERIFY2(stick.unmount(), qPrintable(stick.error()));
  QCOMPARE(filesIn(stick.path()), QStringList());
}

void TestRealSticks::stickPulledOutMidSave_data() {
  QTest::addColumn<QString>("fileSystem");

  QTest::newRow("FAT32") << "FAT32";
  QTest::newRow("exFAT") << "exFAT";
}

void TestRealSticks::stickPulledOutMidSave() {
  QFETCH(QString, fileSystem);
  const std::unique_ptr<FuseImageStick> stick = makeImageStick(fileSystem);
  SKIP_UNLESS_STICK(*stick);
  const bool exfat = fileSystem == "exFAT";
  if (exfat) {
    // A stick that already holds a set, on the device: the files the save
    // does not reach must keep it. (fusefat damages rewritten files, so its
    // stick stays fresh.)
    QCOMPARE(save("library", stick->path(), First), QString());
    QVERIFY2(stick->unmount() && stick->mount(), qPrintable(stick->error()));
  }
  const QString above = QFileInfo(stick->path()).path();
  const QStringList aboveBefore = filesIn(above);

  const kestran::ChosenFolder target =
      kestran::resolveChosenFolder(QFile::encodeName(stick->path()).toStdString());
  kestran::SaveHooks hooks;
  hooks.afterFileWritten = [&](std::string_view fileName) {
    if (fileName == "ProgName.txt") stick->pullOut();
  };
  const kestran::SaveReport report = kestran::saveParameterFiles(
      target.root,
      kestran::buildParameterContents(Second.name.toStdString(), Second.sid.toStdString(),
                                      Second.tsid.toStdString()),
      hooks);

  QVERIFY(!report.saved());
  QStringList failed;
  for (const kestran::FailedFile &failure : report.failures)
    failed << QString::fromStdString(failure.fileName);
  // ProgName.txt was written before the pull, but its read-back may come
  // after it: whether it counts as failed is up to the order of the two.
  failed.removeAll("ProgName.txt");
  QCOMPARE(failed, QStringList({"SID.txt", "TSID.txt"}));

  // Nothing fell through to the folder under the mount or the one above.
  QCOMPARE(filesIn(above), aboveBefore);
  QVERIFY2(stick->unmount(), qPrintable(stick->error()));
  QCOMPARE(filesIn(stick->path()), QStringList());

  if (!exfat) {
    // Pulled without an unmount, the image keeps FAT32's dirty flag, which
    // fsck.fat reports; what counts is what mtools finds: the first file as
    // written before the pull, and nothing of the two after it.
    auto &fat = static_cast<FatImageStick &>(*stick);
    QCOMPARE(fat.namesWithMtools(), QStringList({"ProgName.txt"}));
    QCOMPARE(fat.readWithMtools("ProgName.txt"), Second.bytes[0]);
    return;
  }
  // Plugged in again: a clean file system, the first file new, the others old.
  const FsckResult fsck = stick->check();
  QVERIFY2(fsck.clean(),
           qPrintable(QStringLiteral("status %1: %2").arg(fsck.exitStatus).arg(fsck.output)));
  QVERIFY2(stick->mount(), qPrintable(stick->error()));
  QCOMPARE(readFile(stick->filePath("ProgName.txt")), Second.bytes[0]);
  QCOMPARE(readFile(stick->filePath("SID.txt")), First.bytes[1]);
  QCOMPARE(readFile(stick->filePath("TSID.txt")), First.bytes[2]);
}

void TestRealSticks::showNamesTheFormat_data() {
  QTest::addColumn<QString>("fileSystem");
  QTest::addColumn<bool>("onLoopDevice");
  QTest::addColumn<QString>("type");     // "fileSystem" in the JSON
  QTest::addColumn<QString>("version");  // "fileSystemVersion"; null when empty
  QTest::addColumn<QString>("shown");    // the text's "File system" line
  QTest::addColumn<bool>("problem");

  QTest::newRow("FAT32") << "FAT32" << true << "vfat"
                         << "FAT32"
                         << "FAT32" << false;
  QTest::newRow("FAT16") << "FAT16" << true << "vfat"
                         << "FAT16"
                         << "FAT16" << true;
  QTest::newRow("exFAT") << "exFAT" << true << "exfat"
                         << "1.0"
                         << "exFAT" << true;
  QTest::newRow("NTFS") << "NTFS" << true << "ntfs"
                        << ""
                        << "NTFS" << true;
  // No device under it: all the system knows is a FUSE program's file system.
  QTest::newRow("FAT32 from its image file") << "FAT32" << false << "fuse.fusefat"
                                             << ""
                                             << "fuse.fusefat" << false;
}

void TestRealSticks::showNamesTheFormat() {
  QFETCH(QString, fileSystem);
  QFETCH(bool, onLoopDevice);
  QFETCH(QString, type);
  QFETCH(QString, version);
  QFETCH(QString, shown);
  QFETCH(bool, problem);
  const std::unique_ptr<FuseImageStick> stick =
      makeImageStick(fileSystem, onLoopDevice ? ImageSource::LoopDevice : ImageSource::File);
  SKIP_UNLESS_STICK(*stick);
  const QString missing = formatServiceMissing(*stick);
  if (!missing.isEmpty()) QSKIP(qPrintable(missing));
  // A whole set on it, so that its format is the only thing wrong.
  const Result written = runParams({"write", "--yes", stick->path()});
  QVERIFY2(written.status == 0, qPrintable(written.out + written.err));

  if (onLoopDevice)
    QVERIFY2(waitForTheFormat(*stick), "the system did not tell the stick's format");
  Result result = runParams({"show", "--json", stick->path()});
  const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
  QCOMPARE(json.value("fileSystem").toString(), type);
  QCOMPARE(json.value("fileSystemVersion"),
           version.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(version));
  QCOMPARE(json.value("ok").toBool(), !problem);
  QCOMPARE(result.status, problem ? 1 : 0);
  const QJsonArray problems = json.value("problems").toArray();
  QCOMPARE(problems.size(), problem ? 1 : 0);
  if (problem) {
    QCOMPARE(problems.first().toObject().value("problem").toString(), "not-fat32");
    QVERIFY(!problems.first().toObject().contains("file"));
  }

  result = runParams({"show", stick->path()});
  QCOMPARE(result.status, problem ? 1 : 0);
  QVERIFY2(result.out.contains("\nFile system                 " + shown + "\n"),
           qPrintable(result.out));
  const QString problemLine = "Problem: the stick is formatted as " + shown +
                              ", and the modulator reads only sticks formatted as FAT32\n";
  QCOMPARE(result.out.contains(problemLine), problem);
  QCOMPARE(result.out.endsWith("1 problem found.\n"), problem);
}

void TestRealSticks::writeAndShowNameTheStick_data() {
  QTest::addColumn<bool>("onLoopDevice");
  QTest::addColumn<bool>("json");
  QTest::addColumn<QString>("label");  // as the system tells it; empty: none told
  QTest::addColumn<QString>("serial");

  // The blank in the label is one udev writes as "\x20" and replaces by "_"
  // in the form most tools read.
  QTest::newRow("text") << true << false << "RACK 5"
                        << "1A2B-3C4D";
  QTest::newRow("JSON") << true << true << "RACK 5"
                        << "1A2B-3C4D";
  // No device under it: no disk service has probed it, so nothing is told.
  QTest::newRow("from its image file, text") << false << false << ""
                                             << "";
  QTest::newRow("from its image file, JSON") << false << true << ""
                                             << "";
}

void TestRealSticks::writeAndShowNameTheStick() {
  QFETCH(bool, onLoopDevice);
  QFETCH(bool, json);
  QFETCH(QString, label);
  QFETCH(QString, serial);
  FatImageStick stick(32, onLoopDevice ? ImageSource::LoopDevice : ImageSource::File,
                      QStringLiteral("RACK 5"), QStringLiteral("1A2B3C4D"));
  SKIP_UNLESS_STICK(stick);
  const QString missing = formatServiceMissing(stick);
  if (!missing.isEmpty()) QSKIP(qPrintable(missing));
  if (onLoopDevice) QVERIFY2(waitForTheFormat(stick), "the system did not tell the stick's format");

  QStringList write{"write", "--profile", "5", stick.path()};
  QStringList show{"show", stick.path()};
  if (json) {
    write.insert(1, "--json");
    show.insert(1, "--json");
  }
  // Each file is written once: fusefat does not rewrite files cleanly.
  const Result written = runParams(write);
  QVERIFY2(written.status == 0, qPrintable(written.out + written.err));
  const Result shown = runParams(show);
  QVERIFY2(shown.status == 0, qPrintable(shown.out + shown.err));

  if (json) {
    const QJsonValue none(QJsonValue::Null);
    for (const Result &result : {written, shown}) {
      const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8()).object();
      QCOMPARE(object.value("label"), label.isEmpty() ? none : QJsonValue(label));
      QCOMPARE(object.value("serial"), serial.isEmpty() ? none : QJsonValue(serial));
    }
    return;
  }
  const QString stickLine =
      QStringLiteral("Stick label \"%1\", serial number %2.\n").arg(label, serial);
  const QString readBack = "they hold exactly these bytes.\n";
  if (label.isEmpty()) {
    QVERIFY2(written.out.endsWith(readBack), qPrintable(written.out));
    QVERIFY2(!shown.out.contains("\nLabel ") && !shown.out.contains("\nSerial number "),
             qPrintable(shown.out));
    return;
  }
  QVERIFY2(written.out.endsWith(readBack + stickLine), qPrintable(written.out));
  QVERIFY2(shown.out.contains("\nFile system                 FAT32\n"
                              "Label                       " +
                              label +
                              "\n"
                              "Serial number               " +
                              serial + "\n"),
           qPrintable(shown.out));
}

void TestRealSticks::windowAsksBeforeWritingWhereTheModulatorCannotRead_data() {
  QTest::addColumn<QString>("fileSystem");
  QTest::addColumn<QString>("format");  // as the question names it; empty: no question
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("answer");  // Yes, No, or Enter on the box as it opens

  QTest::newRow("FAT32") << "FAT32"
                         << "" << 0 << "";
  QTest::newRow("FAT16, No") << "FAT16"
                             << "FAT16" << 0 << "No";
  QTest::newRow("FAT16, Yes") << "FAT16"
                              << "FAT16" << 0 << "Yes";
  QTest::newRow("exFAT, Enter") << "exFAT"
                                << "exFAT" << 0 << "Enter";
  QTest::newRow("exFAT, Yes, Spanish") << "exFAT"
                                       << "exFAT" << 1 << "Yes";
  QTest::newRow("NTFS, No, Spanish") << "NTFS"
                                     << "NTFS" << 1 << "No";
  QTest::newRow("NTFS, Yes") << "NTFS"
                             << "NTFS" << 0 << "Yes";
}

void TestRealSticks::windowAsksBeforeWritingWhereTheModulatorCannotRead() {
  QFETCH(QString, fileSystem);
  QFETCH(QString, format);
  QFETCH(int, language);
  QFETCH(QString, answer);
  const std::unique_ptr<FuseImageStick> stick = makeImageStick(fileSystem, ImageSource::LoopDevice);
  SKIP_UNLESS_STICK(*stick);
  const QString missing = formatServiceMissing(*stick);
  if (!missing.isEmpty()) QSKIP(qPrintable(missing));
  const QString chosen = stick->filePath("DCIM");
  QVERIFY(QDir().mkdir(chosen));
  QVERIFY2(waitForTheFormat(*stick), "the system did not tell the stick's format");

  WindowDriver window;
  QVERIFY(window.open());
  const QSize windowSize = window.window()->size();
  window.chooseLanguage(language);
  window.nameBox()->setText(First.name);
  window.serviceIdBox()->setText(First.sid);
  window.tsIdBox()->setText(First.tsid);
  window.answerPicker(chosen);
  ModalDialogs::SeenMessage seen;
  if (answer == "Enter")
    window.dialogs().expect(ModalDialogs::pressOnMessage(Qt::Key_Return, &seen));
  else if (!answer.isEmpty())
    window.dialogs().expect(
        ModalDialogs::answerMessage(answer == "Yes" ? QMessageBox::Yes : QMessageBox::No, &seen));
  window.clickSave();
  QCOMPARE(window.dialogMismatches(), QStringList());

  const QString root = stick->path();
  const QString strip = stripText(window.strip());
  if (format.isEmpty()) {
    QVERIFY2(strip.startsWith("Saved and checked: ") && !strip.contains("modulator"),
             qPrintable(strip));
    expectOnStick(*stick, First);
    return;
  }
  QCOMPARE(seen.icon, QMessageBox::Question);
  QCOMPARE(seen.text,
           (language == 1
                ? QString::fromUtf8("%1 está formateado como %2. El KESTRAN solo lee memorias USB "
                                    "formateadas como FAT32, así que no encontraría estos "
                                    "archivos.\n¿Guardar de todos modos?")
                : QStringLiteral("%1 is formatted as %2. The KESTRAN reads only USB sticks "
                                 "formatted as FAT32, so it would not find these files.\nSave "
                                 "anyway?"))
               .arg(root, format));
  QCOMPARE(seen.informativeText,
           language == 1 ? QString::fromUtf8("Para tener una memoria que lea, formatee una de "
                                             "hasta 32 GB como FAT32 con Windows (formatear la "
                                             "borra).")
                         : QStringLiteral("To make a stick it reads, format one of up to 32 GB "
                                          "as FAT32 with Windows (formatting erases it)."));
  QCOMPARE(seen.buttonTexts.size(), 2);
  QVERIFY(seen.buttonTexts.contains(language == 1 ? QString::fromUtf8("&Sí") : "&Yes"));
  QVERIFY(seen.buttonTexts.contains("&No"));
  QCOMPARE(seen.defaultButton, QMessageBox::No);
  QCOMPARE(seen.escapeButton, QMessageBox::No);

  if (answer != "Yes") {
    // No, or Enter on the default: a save that wrote nothing, and says so.
    QCOMPARE(strip, language == 1 ? QString::fromUtf8("No se ha guardado nada.")
                                  : QStringLiteral("Nothing was saved."));
    QCOMPARE(filesIn(root), QStringList({"DCIM"}));
    return;
  }
  // The strip keeps saying that the modulator will not read this stick, in
  // full, and the window keeps its size: the strip takes the room above the
  // logo.
  const QString warning = language == 1
                              ? QString::fromUtf8(" (%1: el modulador no lo leerá)").arg(format)
                              : QStringLiteral(" (%1: the modulator will not read it)").arg(format);
  QVERIFY2(strip.startsWith(language == 1 ? "Guardado y comprobado: " : "Saved and checked: ") &&
               strip.endsWith(warning),
           qPrintable(strip));
  QVERIFY2(window.strip()->accessibleDescription().contains(warning) ||
               window.strip()->accessibleName().endsWith(warning),
           qPrintable(window.strip()->accessibleName()));
  QCOMPARE(window.window()->size(), windowSize);
  QVERIFY(window.strip()->geometry().top() >= window.saveButton()->geometry().bottom());
  QVERIFY(window.logo()->geometry().bottom() < window.strip()->geometry().top());
  QVERIFY(window.logo()->geometry().top() > window.saveButton()->geometry().bottom());
  expectOnStick(*stick, First);
}

void TestRealSticks::windowReceiptNamesTheStick_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<int>("pointSize");  // 0: the desktop's usual font
  QTest::addColumn<QString>("label");

  QTest::newRow("English") << 0 << 0 << "RACK 5";
  QTest::newRow("Spanish") << 1 << 0 << "RACK 5";
  // FAT32 labels have 11 characters at most: the widest such.
  QTest::newRow("English, 14 points, widest label") << 0 << 14 << "WWWWWWWWWWW";
  QTest::newRow("Spanish, 14 points, widest label") << 1 << 14 << "WWWWWWWWWWW";
}

void TestRealSticks::windowReceiptNamesTheStick() {
  QFETCH(int, language);
  QFETCH(int, pointSize);
  QFETCH(QString, label);
  // A label is what a disk service (udev, UDisks) tells of the device it
  // probed; script/test-eject runs this with each. Without one of the
  // test's own, the stick is mounted from its image file, which no service
  // probes, and is named by its folder.
  const bool labelTold = qEnvironmentVariableIsSet("KESTRAN_FORMAT_SERVICE");
  FatImageStick stick(32, labelTold ? ImageSource::LoopDevice : ImageSource::File, label,
                      QStringLiteral("1A2B3C4D"));
  SKIP_UNLESS_STICK(stick);
  if (labelTold) QVERIFY2(waitForTheFormat(stick), "the system did not tell the stick's format");
  const QFont before = QApplication::font();
  const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
  if (pointSize > 0) {
    QFont font = before;
    font.setPointSize(pointSize);
    QApplication::setFont(font);
  }

  WindowDriver window;
  QVERIFY(window.open());
  window.chooseLanguage(language);
  window.nameBox()->setText(QStringLiteral("TV ZEK 5"));
  window.serviceIdBox()->setText(QStringLiteral("5"));
  window.tsIdBox()->setText(QStringLiteral("2214"));
  window.answerPicker(stick.path());
  window.clickSave();
  QCOMPARE(window.dialogMismatches(), QStringList());
  QTRY_VERIFY(!window.saveStatus()->isAsking());

  // The whole receipt, nothing of it shortened, on as many lines as it takes.
  QLabel *strip = window.strip();
  const QString name = labelTold ? label : QFileInfo(stick.path()).fileName();
  const QString receipt =
      (language == 1 ? QString::fromUtf8("Guardado y comprobado: TV ZEK 5 · SID 5 · TS ID 2214 en ")
                     : QString::fromUtf8("Saved and checked: TV ZEK 5 · SID 5 · TS ID 2214 on ")) +
      name;
  const QString link = language == 1 ? QStringLiteral(" Expulsar") : QStringLiteral(" Eject");
  const QString shown = stripText(strip).remove(QChar(0x200B));
  QVERIFY2(shown == receipt || shown == receipt + link, qPrintable(shown));
  QVERIFY(stripFits(strip));
  // The path where the stick is, whole, for whoever points at the strip or
  // hears it read.
  const QString root = QDir::toNativeSeparators(stick.path());
  QCOMPARE(strip->toolTip(), root);
  QVERIFY2(strip->accessibleDescription().endsWith(root),
           qPrintable(strip->accessibleDescription()));
  QVERIFY2((strip->accessibleName() + '\n' + strip->accessibleDescription()).contains(receipt),
           qPrintable(strip->accessibleName()));
  // The strip takes its room without lying on the controls above it.
  QVERIFY(strip->geometry().top() > window.saveButton()->geometry().bottom());
  QVERIFY(!strip->geometry().intersects(window.logo()->geometry()));
  QVERIFY(strip->parentWidget()->contentsRect().contains(strip->geometry()));
  // And the stick holds what the receipt says.
  QVERIFY2(stick.unmount(), qPrintable(stick.error()));
  QCOMPARE(stick.readWithMtools(QStringLiteral("ProgName.txt")), QByteArray("TV ZEK 5   "));
  QCOMPARE(stick.readWithMtools(QStringLiteral("SID.txt")), QByteArray("5"));
  QCOMPARE(stick.readWithMtools(QStringLiteral("TSID.txt")), QByteArray("2214"));
}

void TestRealSticks::writeNeedsYesWhereTheModulatorCannotRead_data() {
  QTest::addColumn<QString>("fileSystem");
  QTest::addColumn<QString>("format");  // empty: no question
  QTest::addColumn<bool>("yes");

  QTest::newRow("FAT32") << "FAT32"
                         << "" << false;
  QTest::newRow("FAT16") << "FAT16"
                         << "FAT16" << false;
  QTest::newRow("FAT16, --yes") << "FAT16"
                                << "FAT16" << true;
  QTest::newRow("exFAT") << "exFAT"
                         << "exFAT" << false;
  QTest::newRow("NTFS") << "NTFS"
                        << "NTFS" << false;
  QTest::newRow("NTFS, --yes") << "NTFS"
                               << "NTFS" << true;
}

void TestRealSticks::writeNeedsYesWhereTheModulatorCannotRead() {
  QFETCH(QString, fileSystem);
  QFETCH(QString, format);
  QFETCH(bool, yes);
  const std::unique_ptr<FuseImageStick> stick = makeImageStick(fileSystem, ImageSource::LoopDevice);
  SKIP_UNLESS_STICK(*stick);
  const QString missing = formatServiceMissing(*stick);
  if (!missing.isEmpty()) QSKIP(qPrintable(missing));
  const QString chosen = stick->filePath("DCIM");
  QVERIFY(QDir().mkdir(chosen));
  QStringList arguments{"write", "--name", First.name, "--sid", First.sid, "--tsid", First.tsid};
  if (yes) arguments << "--yes";
  arguments << chosen;

  QVERIFY2(waitForTheFormat(*stick), "the system did not tell the stick's format");
  const Result result = runParams(arguments);
  const QString root = "'" + stick->path() + "'";
  if (format.isEmpty()) {
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    expectOnStick(*stick, First);
    return;
  }
  if (!yes) {
    QCOMPARE(result.err,
             QStringLiteral("kestran-params: %1 is formatted as %2. The KESTRAN reads only USB "
                            "sticks formatted as FAT32, so it would not find these files. --yes "
                            "writes there.\n"
                            "kestran-params: To make a stick it reads, format one of up to 32 GB "
                            "as FAT32 with Windows (formatting erases it).\n"
                            "kestran-params: nothing written\n")
                 .arg(root, format));
    QCOMPARE(result.status, 2);
    QCOMPARE(result.out, QString());
    QCOMPARE(filesIn(stick->path()), QStringList({"DCIM"}));
    return;
  }
  QCOMPARE(result.err, QStringLiteral("kestran-params: Saved and checked: %1 (%2: the modulator "
                                      "will not read it)\n")
                           .arg(root, format));
  QCOMPARE(result.status, 0);
  expectOnStick(*stick, First);
}

void TestRealSticks::staleUdevEntryDoesNotNameTheFormat_data() {
  QTest::addColumn<QString>("recorded");  // the entry's disk sequence: now, earlier or none
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("version");

  QTest::newRow("entry for this medium") << "now"
                                         << "vfat"
                                         << "FAT16";
  QTest::newRow("entry with no sequence") << "none"
                                          << "vfat"
                                          << "FAT16";
  // Left from a medium that was in the device before: not this stick's.
  QTest::newRow("entry for an earlier medium") << "earlier"
                                               << "ext4"
                                               << "";
}

void TestRealSticks::staleUdevEntryDoesNotNameTheFormat() {
  QFETCH(QString, recorded);
  QFETCH(QString, type);
  QFETCH(QString, version);
  const Ext4Stick stick;
  SKIP_UNLESS_STICK(stick);
  struct stat device {};
  QVERIFY(::stat(QFile::encodeName(stick.loopDevice()).constData(), &device) == 0);
  const QString number =
      QStringLiteral("%1:%2").arg(major(device.st_rdev)).arg(minor(device.st_rdev));
  QFile sequenceFile("/sys/dev/block/" + number + "/diskseq");
  if (!sequenceFile.open(QIODevice::ReadOnly))
    QSKIP("this kernel numbers no disk sequences (Linux 5.15 on does)");
  const qlonglong sequence = sequenceFile.readAll().trimmed().toLongLong();

  // udev's entry for the stick's device, as a udevd that stopped may leave
  // it: a FAT16 medium's.
  QByteArray entry = "E:ID_FS_TYPE=vfat\nE:ID_FS_VERSION=FAT16\nE:ID_FS_USAGE=filesystem\n";
  if (recorded == "now") entry += "S:disk/by-diskseq/" + QByteArray::number(sequence) + "\n";
  if (recorded == "earlier")
    entry += "S:disk/by-diskseq/" + QByteArray::number(sequence - 1) + "\n";
  // In a mount namespace of its own, under a /run of its own: the machine's
  // udev database and its disk service stay out of it.
  const QString script = QStringLiteral(
      "mount -t tmpfs -o size=64k tmpfs /run || exit 99\n"
      "mkdir -p /run/udev/data && printf '%s' \"$1\" > \"/run/udev/data/b$2\" || exit 99\n"
      "exec \"$0\" show --json \"$3\"\n");
  QProcess shown;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                     QStringLiteral("unix:path=/run/dbus/system_bus_socket"));
  shown.setProcessEnvironment(environment);
  shown.start(QStringLiteral("unshare"),
              {"--mount", "--propagation", "private", "sh", "-c", script, KESTRAN_PARAMS_PATH,
               QString::fromLatin1(entry), number, stick.path()});
  QVERIFY(shown.waitForFinished(30000));
  const QString err = QString::fromUtf8(shown.readAllStandardError());
  if (shown.exitCode() == 99 || (shown.exitCode() != 0 && err.contains("unshare")))
    QSKIP(qPrintable("no mount namespace with a /run of its own here: " + err));
  const QJsonObject json = QJsonDocument::fromJson(shown.readAllStandardOutput()).object();
  QCOMPARE(json.value("fileSystem").toString(), type);
  QCOMPARE(json.value("fileSystemVersion"),
           version.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(version));
}

void TestRealSticks::blocksKeptForRootAreNoRoomForAUser() {
  // ext4 keeps a quarter of this stick's blocks for root: free, but not for
  // a technician saving as a normal user.
  const Ext4Stick stick(25);
  SKIP_UNLESS_STICK(stick);
  const ProgramAsOtherUser params(QStringLiteral(KESTRAN_PARAMS_PATH));
  SKIP_UNLESS_AS_OTHER_USER(params);

  // An old set's first two files, which any user may write over.
  for (const QString &name : {QStringLiteral("ProgName.txt"), QStringLiteral("SID.txt")}) {
    QFile file(stick.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("OLD") == 3);
    file.close();
    QVERIFY(QFile::setPermissions(stick.filePath(name), QFile::permissions(stick.filePath(name)) |
                                                            QFileDevice::WriteGroup |
                                                            QFileDevice::WriteOther));
  }
  // Recordings fill what a user may take; root's blocks stay free.
  const QByteArray point = QFile::encodeName(stick.path());
  struct statvfs room {};
  for (int i = 0; i < 4; ++i) {
    QVERIFY(::statvfs(point.constData(), &room) == 0);
    if (room.f_bavail == 0) break;
    const QByteArray recording =
        QFile::encodeName(stick.filePath(QStringLiteral("recording%1.ts").arg(i)));
    const int fd = ::open(recording.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    const int allocated = ::posix_fallocate(fd, 0, off_t(room.f_bavail) * off_t(room.f_frsize));
    ::close(fd);
    QCOMPARE(allocated, 0);
  }
  QVERIFY(::statvfs(point.constData(), &room) == 0);
  QVERIFY2(
      room.f_bavail == 0 && room.f_bfree * room.f_frsize >= 64UL * 1024,
      qPrintable(
          QStringLiteral("%1 blocks free, %2 for a user").arg(room.f_bfree).arg(room.f_bavail)));

  const ProcessResult result = params.run({"write", "--yes", stick.path()});
  QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
  // Where udev or UDisks runs, the stick's label and serial number follow.
  if (!lines.isEmpty() && lines.constLast().startsWith("Stick ")) lines.removeLast();
  QCOMPARE(lines, QStringList({"ProgName.txt: not written: The stick is full. It still holds its "
                               "old bytes. (error 101)",
                               "SID.txt: not written: The stick is full. It still holds its old "
                               "bytes. (error 101)",
                               "TSID.txt: not written: The stick is full. (error 101)",
                               "0 of 3 files written to " + stick.path() + "; 3 failed."}));
  QCOMPARE(result.status, 1);
  QCOMPARE(readFile(stick.filePath("ProgName.txt")), QByteArray("OLD"));
  QCOMPARE(readFile(stick.filePath("SID.txt")), QByteArray("OLD"));
  QVERIFY(!QFileInfo::exists(stick.filePath("TSID.txt")));
}

void TestRealSticks::everyOtherFormatOnADeviceIsAskedAbout_data() {
  QTest::addColumn<QString>("stickKind");  // "ext4", or "unknown": a device no one can tell
  QTest::addColumn<QString>("fact");       // the question, %1 the root
  QTest::addColumn<QString>("problem");    // show's code
  QTest::addColumn<QString>("problemText");
  QTest::addColumn<QString>("afterYes");  // write --yes's line, %1 the quoted root

  QTest::newRow("ext4") << "ext4"
                        << "%1 is formatted as ext4. The KESTRAN reads only USB sticks formatted "
                           "as FAT32, so it would not find these files."
                        << "not-fat32"
                        << "the stick is formatted as ext4, and the modulator reads only sticks "
                           "formatted as FAT32"
                        << "Saved and checked: %1 (ext4: the modulator will not read it)";
  QTest::newRow("format not known")
      << "unknown"
      << "The format of %1 could not be checked; the KESTRAN reads only USB sticks formatted "
         "as FAT32."
      << "format-not-checked"
      << "the stick's format could not be checked, and the modulator reads only sticks "
         "formatted as FAT32"
      << "Saved and checked: %1 (its format could not be checked: the modulator reads only FAT32)";
}

void TestRealSticks::everyOtherFormatOnADeviceIsAskedAbout() {
  QFETCH(QString, stickKind);
  QFETCH(QString, fact);
  QFETCH(QString, problem);
  QFETCH(QString, problemText);
  QFETCH(QString, afterYes);
  std::unique_ptr<Ext4Stick> ext4;
  std::unique_ptr<FaultyStick> blank;
  QString root;
  if (stickKind == "ext4") {
    ext4 = std::make_unique<Ext4Stick>();
    SKIP_UNLESS_STICK(*ext4);
    root = ext4->path();
  } else {
    FaultyStick::Faults onBlankDevice;
    onBlankDevice.onBlankDevice = true;
    blank = std::make_unique<FaultyStick>(onBlankDevice);
    SKIP_UNLESS_FAULTY_STICK(*blank);
    root = blank->path();
  }
  // The console quotes a path; the window does not.
  const QString consoleFact = "kestran-params: " + fact.arg("'" + root + "'");
  fact = fact.arg(root);
  const QStringList arguments{"write",   "--name", First.name, "--sid",
                              First.sid, "--tsid", First.tsid};
  const QStringList parameterFiles{"ProgName.txt", "SID.txt", "TSID.txt"};
  const auto holdsAFile = [&] {
    const QStringList present = filesIn(root);
    return std::any_of(parameterFiles.begin(), parameterFiles.end(),
                       [&](const QString &name) { return present.contains(name); });
  };

  // The window asks; No writes nothing.
  {
    WindowDriver window;
    QVERIFY(window.open());
    window.answerPicker(root);
    window.answerMessage(QMessageBox::No);
    window.clickSave();
    QCOMPARE(window.dialogMismatches(), QStringList());
    QCOMPARE(window.messages().size(), 1);
    QCOMPARE(window.messages().first().icon, QMessageBox::Question);
    QCOMPARE(window.messages().first().text, fact + "\nSave anyway?");
    QVERIFY(!holdsAFile());
  }

  // The tool needs --yes.
  Result result = runParams(QStringList(arguments) << root);
  QCOMPARE(result.status, 2);
  QCOMPARE(result.err.split('\n').value(0), consoleFact + " --yes writes there.");
  QVERIFY(!holdsAFile());
  result = runParams(QStringList(arguments) << "--yes" << root);
  QCOMPARE(result.err, "kestran-params: " + afterYes.arg("'" + root + "'") + "\n");
  QCOMPARE(result.status, 0);
  QCOMPARE(readFile(root + "/ProgName.txt"), First.bytes[0]);

  // show flags it, however right the files are.
  result = runParams({"show", root});
  QCOMPARE(result.status, 1);
  QVERIFY2(result.out.contains("Problem: " + problemText + "\n"), qPrintable(result.out));
  QVERIFY2(result.out.endsWith("1 problem found.\n"), qPrintable(result.out));
  result = runParams({"show", "--json", root});
  const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
  QCOMPARE(json.value("ok").toBool(true), false);
  QCOMPARE(json.value("problems").toArray().size(), 1);
  QCOMPARE(json.value("problems").toArray().first().toObject().value("problem").toString(),
           problem);
}

QTEST_MAIN(TestRealSticks)
#include "tst_real_sticks.moc"
