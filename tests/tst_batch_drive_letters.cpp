// kestran-params batch through the real program on Windows' drive letters:
// under Wine, letters given to folders while the batch waits and taken away
// again, as sticks come and go. script/windows makes the sticks
// (KESTRAN_WINE_BATCH_STICKS, "FOLDER=DEVICE|FOLDER=DEVICE"): each a tmpfs
// of its own, as Wine tells a folder's volume by the Linux file system that
// holds it, and a FAT32 image on a loop device, whose boot sector tells
// Wine the format, label and serial number.
#include "support/batch_process.h"
#include "support/stick_files.h"
#include "support/windows/wine_drive_letter.h"

#include <QtTest>

#include <memory>

namespace {

const QStringList ParameterFiles{"ProgName.txt", "SID.txt", "TSID.txt"};

void expectProfileIn(const QString &folder, int profile) {
  QCOMPARE(filesIn(folder), ParameterFiles);
  const QList<QByteArray> files = profileFileBytes(profile);
  for (int i = 0; i < 3; ++i)
    QCOMPARE(readFileBytes(folder + QLatin1Char('/') + ParameterFiles[i]), files[i]);
}

// Gives `folder` and `device` (none: Wine calls the volume NTFS) the drive letter `letter` while
// the batch waits, and returns the batch's judgement of it (the event `wanted`). Wine's mount
// manager shows a new letter a moment before its volume answers for every question; a batch that
// looks in that moment finds the format unreadable and asks for another stick, as it would for a
// stick that came out half-mounted. Then the stick is taken out and inserted again, as a technician
// would, three times at most.
QJsonObject insertedStick(BatchProcess &batch, std::unique_ptr<WineDriveLetter> &drive,
                          wchar_t letter, const QString &folder, const QString &device,
                          const QString &wanted) {
  QJsonObject event;
  for (int attempt = 0; attempt < 3; ++attempt) {
    drive = std::make_unique<WineDriveLetter>(letter, DRIVE_REMOVABLE, folder, device);
    if (!drive->error().isEmpty()) {
      qWarning("%s", qPrintable(drive->error()));
      return {};
    }
    event = batch.nextEventOf({wanted, "refused"});
    const bool unreadable = event.value("event") == QLatin1String("refused") &&
                            event.contains("format") && event.value("format").toString().isEmpty();
    if (!unreadable) break;
    qWarning("the volume of %s did not answer in time: %s", qPrintable(folder),
             qPrintable(event.value("reason").toString()));
    if (!drive->remove() || batch.nextEvent("removed").isEmpty()) return {};
  }
  return event.value("event") == wanted ? event : QJsonObject();
}

}  // namespace

class TestBatchDriveLetters : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void setsGoToLettersInTheOrderTheyCome();
  void letterNotFat32IsRefusedAndItsSetWaits();

 private:
  struct Stick {
    QString folder;  // a Windows path
    QString device;  // a Linux path
  };
  QString noLetters_;  // why letters cannot be made here
  QList<Stick> sticks_;
  QTemporaryDir scratch_;
};

void TestBatchDriveLetters::initTestCase() {
  noLetters_ = WineDriveLetter::whyUnavailable();
  const QStringList sticks =
      qEnvironmentVariable("KESTRAN_WINE_BATCH_STICKS").split('|', Qt::SkipEmptyParts);
  for (const QString &stick : sticks)
    sticks_.append({stick.section('=', 0, -2), stick.section('=', -1)});
}

void TestBatchDriveLetters::setsGoToLettersInTheOrderTheyCome() {
  if (!noLetters_.isEmpty()) QSKIP(qPrintable(noLetters_));
  if (sticks_.size() < 2)
    QSKIP(
        "needs two sticks, each a tmpfs and a FAT32 loop device (KESTRAN_WINE_BATCH_STICKS), "
        "which script/windows makes where it may mount (root)");
  const Stick &first = sticks_[0];
  const Stick &second = sticks_[1];
  for (const Stick &stick : sticks_)
    for (const QString &name : filesIn(stick.folder)) QFile::remove(stick.folder + '/' + name);
  const wchar_t letter = WineDriveLetter::freeLetter();
  QVERIFY(letter != 0);
  const QString record = scratch_.filePath(QStringLiteral("record.csv"));
  QFile::remove(record);
  const QString root = QString(QChar(letter)) + QStringLiteral(":\\");

  BatchProcess batch(QStringLiteral(KESTRAN_PARAMS_PATH),
                     {"--profiles", "1-2", "--json", "--record", record});
  QJsonObject event = batch.nextEvent("waiting");
  QCOMPARE(event.value("set").toInt(), 1);

  std::unique_ptr<WineDriveLetter> stick;
  event = insertedStick(batch, stick, letter, first.folder, first.device, "saved");
  QVERIFY2(!event.isEmpty(), qPrintable(batch.lines().join('\n') + batch.errors()));
  QCOMPARE(event.value("set").toInt(), 1);
  QCOMPARE(event.value("root").toString(), root);
  const QString firstSerial = event.value("serial").toString();
  QVERIFY2(QRegularExpression("^[0-9A-F]{4}-[0-9A-F]{4}$").match(firstSerial).hasMatch(),
           qPrintable(firstSerial));
  // Wine's drives are no devices that Windows ejects: the technician is
  // told to eject it, and the batch waits for it to go all the same.
  QCOMPARE(event.value("ejected").toBool(), false);
  QCOMPARE(event.value("eject").toString(), QStringLiteral("not-ejectable"));
  QVERIFY2(event.value("ejectWords").toString().contains("Use the system's eject"),
           qPrintable(event.value("ejectWords").toString()));
  expectProfileIn(first.folder, 1);
  QVERIFY2(stick->remove(), qPrintable(stick->error()));
  QCOMPARE(batch.nextEvent("removed").value("root").toString(), root);
  QCOMPARE(batch.nextEvent("waiting").value("set").toInt(), 2);

  // The same stick again, its files taken off elsewhere: known by its
  // serial, not written.
  for (const QString &name : ParameterFiles) QVERIFY(QFile::remove(first.folder + '/' + name));
  event = insertedStick(batch, stick, letter, first.folder, first.device, "refused");
  QCOMPARE(event.value("serial").toString(), firstSerial);
  QVERIFY2(event.value("words").toString().contains("already holds set 1 (TV ZEK 1)"),
           qPrintable(event.value("words").toString()));
  QCOMPARE(filesIn(first.folder), QStringList());
  QVERIFY2(stick->remove(), qPrintable(stick->error()));
  QCOMPARE(batch.nextEvent("removed").value("root").toString(), root);

  event = insertedStick(batch, stick, letter, second.folder, second.device, "saved");
  QCOMPARE(event.value("set").toInt(), 2);
  QVERIFY(event.value("serial").toString() != firstSerial);
  const QString notWell = batch.endedWell(event);
  QVERIFY2(notWell.isEmpty(), qPrintable(notWell));
  QCOMPARE(event.value("saved").toInt(), 2);
  expectProfileIn(second.folder, 2);

  // The record: a header, then one line per stick the batch judged (but
  // those of a volume that did not answer in time, above).
  QFile file(record);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
  lines.removeIf([](const QString &line) { return line.contains("could not be checked"); });
  QCOMPARE(lines.size(), 4);
  QVERIFY2(lines[1].contains(",1,TV ZEK 1,1,2210,,") && lines[1].contains(firstSerial) &&
               lines[1].endsWith(",\"saved, not ejected\""),
           qPrintable(lines[1]));
  QVERIFY2(lines[2].contains(firstSerial + ",refused: "), qPrintable(lines[2]));
  QVERIFY2(lines[3].contains(",2,TV ZEK 2,2,2211,,"), qPrintable(lines[3]));
}

// A letter with no device behind it: Wine calls its volume NTFS (as it
// does the volumes of the folders around it).
void TestBatchDriveLetters::letterNotFat32IsRefusedAndItsSetWaits() {
  if (!noLetters_.isEmpty()) QSKIP(qPrintable(noLetters_));
  const wchar_t letter = WineDriveLetter::freeLetter();
  QVERIFY(letter != 0);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());

  BatchProcess batch(QStringLiteral(KESTRAN_PARAMS_PATH), {"--profiles", "7", "--json"});
  QCOMPARE(batch.nextEvent("waiting").value("set").toInt(), 1);
  std::unique_ptr<WineDriveLetter> stick;
  const QJsonObject event = insertedStick(batch, stick, letter, folder.path(), {}, "refused");
  QVERIFY2(!event.isEmpty(), qPrintable(batch.lines().join('\n') + batch.errors()));
  QCOMPARE(event.value("words").toString(),
           QStringLiteral("Nothing written: take it out and insert a FAT32 stick for set 1."));
  QCOMPARE(event.value("format").toString(), QStringLiteral("NTFS"));
  QCOMPARE(filesIn(folder.path()), QStringList());
  // The set waits for the next stick.
  QCOMPARE(batch.nextEvent("waiting").value("set").toInt(), 1);
  QVERIFY(stick->remove());
  QCOMPARE(batch.nextEvent("removed").value("root").toString(), stick->root());
  QCOMPARE(filesIn(folder.path()), QStringList());
}

QTEST_GUILESS_MAIN(TestBatchDriveLetters)
#include "tst_batch_drive_letters.moc"
