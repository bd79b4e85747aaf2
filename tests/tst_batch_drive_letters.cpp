// kestran-params batch through the real program on Windows' drive letters:
// under Wine, letters given to folders while the batch waits and taken away
// again, as sticks come and go. script/windows gives the FAT32 images their
// loop devices (KESTRAN_WINE_FAT32_DEVICES), whose boot sectors tell Wine
// the format, label and serial number.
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

}  // namespace

class TestBatchDriveLetters : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void setsGoToLettersInTheOrderTheyCome();
  void letterNotFat32IsRefusedAndItsSetWaits();

 private:
  QString noLetters_;  // why letters cannot be made here
  QStringList fat32Devices_;
  QTemporaryDir scratch_;
};

void TestBatchDriveLetters::initTestCase() {
  noLetters_ = WineDriveLetter::whyUnavailable();
  fat32Devices_ = qEnvironmentVariable("KESTRAN_WINE_FAT32_DEVICES").split(' ', Qt::SkipEmptyParts);
}

void TestBatchDriveLetters::setsGoToLettersInTheOrderTheyCome() {
  if (!noLetters_.isEmpty()) QSKIP(qPrintable(noLetters_));
  if (fat32Devices_.size() < 2)
    QSKIP(
        "needs two FAT32 images on loop devices (KESTRAN_WINE_FAT32_DEVICES), which "
        "script/windows makes where it may (root)");
  const wchar_t letter = WineDriveLetter::freeLetter();
  QVERIFY(letter != 0);
  QTemporaryDir first, again, second;
  QVERIFY(first.isValid() && again.isValid() && second.isValid());
  const QString record = scratch_.filePath(QStringLiteral("record.csv"));
  QFile::remove(record);
  const QString root = QString(QChar(letter)) + QStringLiteral(":\\");

  BatchProcess batch(QStringLiteral(KESTRAN_PARAMS_PATH),
                     {"--profiles", "1-2", "--json", "--record", record});
  QJsonObject event = batch.nextEvent("waiting");
  QCOMPARE(event.value("set").toInt(), 1);

  auto stick =
      std::make_unique<WineDriveLetter>(letter, DRIVE_REMOVABLE, first.path(), fat32Devices_[0]);
  QVERIFY2(stick->error().isEmpty(), qPrintable(stick->error()));
  event = batch.nextEvent("saved");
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
  expectProfileIn(first.path(), 1);
  QVERIFY2(stick->remove(), qPrintable(stick->error()));
  QCOMPARE(batch.nextEvent("removed").value("root").toString(), root);
  QCOMPARE(batch.nextEvent("waiting").value("set").toInt(), 2);

  // The same stick again, in another folder: known by its serial, not written.
  stick =
      std::make_unique<WineDriveLetter>(letter, DRIVE_REMOVABLE, again.path(), fat32Devices_[0]);
  QVERIFY2(stick->error().isEmpty(), qPrintable(stick->error()));
  event = batch.nextEvent("refused");
  QCOMPARE(event.value("serial").toString(), firstSerial);
  QVERIFY2(event.value("words").toString().contains("already holds set 1 (TV ZEK 1)"),
           qPrintable(event.value("words").toString()));
  QCOMPARE(filesIn(again.path()), QStringList());
  QVERIFY2(stick->remove(), qPrintable(stick->error()));
  QCOMPARE(batch.nextEvent("removed").value("root").toString(), root);

  stick =
      std::make_unique<WineDriveLetter>(letter, DRIVE_REMOVABLE, second.path(), fat32Devices_[1]);
  QVERIFY2(stick->error().isEmpty(), qPrintable(stick->error()));
  event = batch.nextEvent("saved");
  QCOMPARE(event.value("set").toInt(), 2);
  QVERIFY(event.value("serial").toString() != firstSerial);
  event = batch.nextEvent("summary");
  QVERIFY(batch.finished());
  QCOMPARE(batch.process().exitStatus(), QProcess::NormalExit);
  QCOMPARE(batch.process().exitCode(), 0);
  QCOMPARE(batch.badLines(), QStringList());
  QCOMPARE(event.value("saved").toInt(), 2);
  expectProfileIn(second.path(), 2);

  // The record: a header, then one line per stick the batch judged.
  QFile file(record);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 4);
  QVERIFY2(lines[1].contains(",1,TV ZEK 1,1,2210,,") && lines[1].contains(firstSerial) &&
               lines[1].endsWith(",\"saved, not ejected\""),
           qPrintable(lines[1]));
  QVERIFY2(lines[2].contains(firstSerial + ",refused: "), qPrintable(lines[2]));
  QVERIFY2(lines[3].contains(",2,TV ZEK 2,2,2211,,"), qPrintable(lines[3]));
}

// A letter with no device behind it: Wine calls its volume NTFS.
void TestBatchDriveLetters::letterNotFat32IsRefusedAndItsSetWaits() {
  if (!noLetters_.isEmpty()) QSKIP(qPrintable(noLetters_));
  const wchar_t letter = WineDriveLetter::freeLetter();
  QVERIFY(letter != 0);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());

  BatchProcess batch(QStringLiteral(KESTRAN_PARAMS_PATH), {"--profiles", "7", "--json"});
  QCOMPARE(batch.nextEvent("waiting").value("set").toInt(), 1);
  WineDriveLetter stick(letter, DRIVE_REMOVABLE, folder.path());
  QVERIFY2(stick.error().isEmpty(), qPrintable(stick.error()));
  const QJsonObject event = batch.nextEvent("refused");
  QVERIFY2(!event.isEmpty(), qPrintable(batch.lines().join('\n') + batch.errors()));
  QCOMPARE(event.value("words").toString(),
           QStringLiteral("Nothing written: take it out and insert a FAT32 stick for set 1."));
  QCOMPARE(event.value("format").toString(), QStringLiteral("NTFS"));
  QCOMPARE(filesIn(folder.path()), QStringList());
  // The set waits for the next stick.
  QCOMPARE(batch.nextEvent("waiting").value("set").toInt(), 1);
  QVERIFY(stick.remove());
  QCOMPARE(batch.nextEvent("removed").value("root").toString(), stick.root());
  QCOMPARE(filesIn(folder.path()), QStringList());
}

QTEST_GUILESS_MAIN(TestBatchDriveLetters)
#include "tst_batch_drive_letters.moc"
