// What the core says a save and an eject came to, the one account both
// programs render, and when a stick counts as silent.
#include "core/eject/eject_result_name.h"
#include "core/eject/eject_words.h"
#include "core/stick/io_error.h"
#include "core/stick/save_outcome.h"
#include "core/stick/silence_watch.h"
#include "platform/error_number.h"

#include <QtTest>

using namespace kestran;

// Needed for these types to be used in addColumn() and QFETCH(). The macro works at global scope
// only, hence the full names outside any namespace.
Q_DECLARE_METATYPE(kestran::SaveReport)
Q_DECLARE_METATYPE(kestran::StickFormat)
Q_DECLARE_METATYPE(kestran::SaveOutcome::Kind)
Q_DECLARE_METATYPE(kestran::EjectResult)

namespace {

// The words as plain English, each value put in as it stands.
QString plain(const Words &words) {
  QString text = QString::fromUtf8(words.text);
  // Counts down, so that with ten or more values "%10" is filled before "%1" could match its first
  // two characters.
  for (std::size_t i = words.values.size(); i > 0; --i) {
    const Words::Value &value = words.values[i - 1];
    // A value is one of three things, asked in this order: a fixed sentence, a path, or plain
    // text.
    const QString shown = value.sentence ? QString::fromUtf8(value.sentence)
                          : value.isPath ? QString::fromStdString(value.path.string())
                                         : QString::fromStdString(value.text);
    // Replaces each occurrence, so a sentence may name the same value twice.
    text.replace(QStringLiteral("%") + QString::number(i), shown);
  }
  return text;
}

// A report in which nothing but the failures is set. An entry holds the file's name, the error
// number and whether the file had been written before it failed: false for a write that failed,
// true for a read-back that did.
SaveReport failed(std::vector<FailedFile> failures) {
  SaveReport report;
  report.failures = std::move(failures);
  return report;
}

}  // namespace

// Reports, formats and paths are built by hand, so the expected words hold without a stick:
// "/media/stick" need not exist. Most functions are table-driven, with a _data function that adds
// the rows and a function of the same name that runs once per row.
class TestSaveOutcome : public QObject {
  Q_OBJECT

 private slots:
  void saveIsSaidOnce_data();
  void saveIsSaidOnce();
  void receiptNamesTheSetAndTheStick_data();
  void receiptNamesTheSetAndTheStick();
  void eachFailedFileSaysWhatHappened();
  void lockWaitIsNoSilence();
  void ejectIsSaidOnce_data();
  void ejectIsSaidOnce();
};

void TestSaveOutcome::saveIsSaidOnce_data() {
  QTest::addColumn<SaveReport>("report");
  QTest::addColumn<StickFormat>("format");
  QTest::addColumn<SaveOutcome::Kind>("kind");
  QTest::addColumn<QString>("fact");
  QTest::addColumn<QString>("advice");
  QTest::addColumn<int>("written");

  const StickFormat fat32{FormatVerdict::Fat32, "FAT32", true};
  const StickFormat exFat{FormatVerdict::OtherStickFormat, "exFAT", true};
  // On a device, yet no one could tell its format.
  const StickFormat unknown{FormatVerdict::Unknown, "", true};
  // A report with nothing set is the successful one: no refusal, no failure, so all three files
  // count as written.
  QTest::newRow("saved") << SaveReport() << fat32 << SaveOutcome::Kind::Saved
                         << "Saved and checked: /media/stick"
                         << "" << 3;
  // Still a saved outcome with 3 files: the format adds a remark and changes the kind, but it does
  // not turn the save into a failure.
  QTest::newRow("saved on exFAT")
      << SaveReport() << exFat << SaveOutcome::Kind::SavedNotRead
      << "Saved and checked: /media/stick (exFAT: the modulator will not read it)"
      << "" << 3;
  QTest::newRow("saved on a format not checked")
      << SaveReport() << unknown << SaveOutcome::Kind::SavedNotChecked
      << "Saved and checked: /media/stick (its format could not be checked: the modulator reads "
         "only FAT32)"
      << "" << 3;
  SaveReport busy;
  busy.busy = true;
  // The exFAT format goes unmentioned here: with nothing written, how the modulator reads the
  // stick does not matter.
  QTest::newRow("another save") << busy << exFat << SaveOutcome::Kind::AnotherSave
                                << "Another save to /media/stick is still running."
                                << "Wait for it to end, then save again." << 0;
  SaveReport unlocked;
  // Told apart from busy: no other save is known to run, the lock itself could not be had, so the
  // advice is a different one.
  unlocked.lockUnavailable = true;
  QTest::newRow("not locked")
      << unlocked << fat32 << SaveOutcome::Kind::NotLocked
      << "/media/stick could not be locked against another save at the same time."
      << "Check that the USB disk can be read, then save again." << 0;
  // The refusals say it, each with its advice.
  SaveReport refused;
  // The outcome's own fact and advice stay empty, because the refusal carries its words itself.
  refused.refusals.push_back({PlanFinding::Kind::NameTaken, SaveField::ServiceName, {}, {}});
  QTest::newRow("name taken under the lock") << refused << fat32 << SaveOutcome::Kind::Refused << ""
                                             << "" << 0;
  // A failed save on a stick the modulator does not read is a failed save.
  QTest::newRow("one file failed")
      << failed({{"SID.txt", io_error::DiskFull, false}}) << exFat << SaveOutcome::Kind::FilesFailed
      << "These parameter files could not be saved:"
      << "The USB disk is not ready for the modulator. Check the disk and save again." << 2;
}

void TestSaveOutcome::saveIsSaidOnce() {
  QFETCH(SaveReport, report);
  QFETCH(StickFormat, format);
  QFETCH(SaveOutcome::Kind, kind);
  QFETCH(QString, fact);
  QFETCH(QString, advice);
  QFETCH(int, written);
  // Called without a saved set, so this test checks the general fact and advice; the receipt has a
  // test of its own.
  const SaveOutcome outcome = describeSave(report, "/media/stick", format);
  QCOMPARE(outcome.kind, kind);
  QCOMPARE(plain(outcome.fact), fact);
  QCOMPARE(plain(outcome.advice), advice);
  QCOMPARE(outcome.writtenCount(), std::size_t(written));
  // Saved means all three files: with one failure writtenCount() is 2 and saved() is false.
  QCOMPARE(outcome.saved(), written == 3);
  // Nothing tried, nothing to say per file; else all three, in file order.
  QCOMPARE(outcome.files.size(), outcome.nothingTried() ? 0u : 3u);
  // Refusals are handed on one for one, so a caller can word them from the outcome alone.
  QCOMPARE(outcome.refusals.size(), report.refusals.size());
}

void TestSaveOutcome::receiptNamesTheSetAndTheStick_data() {
  QTest::addColumn<SaveReport>("report");
  QTest::addColumn<StickFormat>("format");
  QTest::addColumn<QString>("root");
  QTest::addColumn<QString>("label");  // as the system told it; empty: none
  QTest::addColumn<QStringList>("contents");
  QTest::addColumn<QString>("receipt");

  const StickFormat fat32{FormatVerdict::Fat32, "FAT32", true};
  const StickFormat exFat{FormatVerdict::OtherStickFormat, "exFAT", true};
  const StickFormat unknown{FormatVerdict::Unknown, "", true};
  // In file order: service name, SID, TS ID. The name is as the file holds it, 8 bytes and 3
  // blanks, while the receipts show it without the blanks.
  const QStringList profile5{"TV ZEK 5   ", "5", "2214"};
  // A label wins over the folder: the receipt says "RACK 5" and not "STICK".
  QTest::newRow("labelled") << SaveReport() << fat32 << "/media/tech/STICK"
                            << "RACK 5" << profile5
                            << QString::fromUtf8(
                                   "Saved and checked: TV ZEK 5 · SID 5 · TS ID 2214 on RACK 5");
  QTest::newRow("no label: the folder's last part")
      << SaveReport() << fat32 << "/media/tech/STICK"
      << "" << profile5
      << QString::fromUtf8("Saved and checked: TV ZEK 5 · SID 5 · TS ID 2214 on STICK");
  // std::filesystem gives an empty filename() for a path that ends in a separator, so the last
  // part has to be found one step further up.
  QTest::newRow("no label, root written with a separator at its end")
      << SaveReport() << fat32 << "/media/tech/STICK/"
      << "" << profile5
      << QString::fromUtf8("Saved and checked: TV ZEK 5 · SID 5 · TS ID 2214 on STICK");
  // "/" has no part to name at all, so the receipt falls back to the root as written.
  QTest::newRow("no label, a root with no last part") << SaveReport() << fat32 << "/"
                                                      << "" << profile5
                                                      << QString::fromUtf8(
                                                             "Saved and checked: TV ZEK 5 · SID 5 "
                                                             "· TS ID 2214 on /");
  // The values as the files hold them: leading zeros kept, the blanks that
  // fill the name up to 11 bytes not shown, its own inner blanks kept.
  QTest::newRow("as the files hold them")
      << SaveReport() << fat32 << "/media/tech/STICK"
      << "" << QStringList{"  A  B     ", "0005", "0042"}
      << QString::fromUtf8("Saved and checked:   A  B · SID 0005 · TS ID 0042 on STICK");
  // 9 characters but 11 bytes, as each "ñ" takes two. The name fills its file exactly, so there is
  // nothing to trim and no character may be cut.
  QTest::newRow("an accented name, whole")
      << SaveReport() << fat32 << "/media/tech/STICK"
      << "" << QStringList{QString::fromUtf8("Señal Año"), "7", "9999"}
      << QString::fromUtf8("Saved and checked: Señal Año · SID 7 · TS ID 9999 on STICK");
  // Trimming leaves nothing, and an empty place before the first dot would read like an error, so
  // words take its place.
  QTest::newRow("a name of blanks only")
      << SaveReport() << fat32 << "/media/tech/STICK"
      << "" << QStringList{"           ", "1", "2210"}
      << QString::fromUtf8("Saved and checked: no service name · SID 1 · TS ID 2210 on STICK");
  // The remark on the format comes after the name of the stick, whether that is a label or, as in
  // the next row, a folder.
  QTest::newRow("exFAT") << SaveReport() << exFat << "/media/tech/STICK"
                         << "RACK 5" << profile5
                         << QString::fromUtf8(
                                "Saved and checked: TV ZEK 5 · SID 5 · TS ID 2214 on RACK 5 "
                                "(exFAT: the modulator will not read it)");
  QTest::newRow("format not checked")
      << SaveReport() << unknown << "/media/tech/STICK"
      << "" << profile5
      << QString::fromUtf8(
             "Saved and checked: TV ZEK 5 · SID 5 · TS ID 2214 on STICK (its format could not be "
             "checked: the modulator reads only FAT32)");
  SaveReport busy;
  busy.busy = true;
  // Contents and label are given but must not show up: a receipt with the identifiers would
  // suggest that they are on the stick.
  QTest::newRow("another save") << busy << fat32 << "/media/tech/STICK"
                                << "RACK 5" << profile5 << "Nothing was saved.";
  SaveReport unlocked;
  unlocked.lockUnavailable = true;
  QTest::newRow("not locked") << unlocked << fat32 << "/media/tech/STICK"
                              << "" << profile5 << "Nothing was saved.";
  SaveReport refused;
  refused.refusals.push_back({PlanFinding::Kind::NameTaken, SaveField::ServiceName, {}, {}});
  QTest::newRow("name taken under the lock") << refused << fat32 << "/media/tech/STICK"
                                             << "" << profile5 << "Nothing was saved.";
  // Some files may be on the stick: the failures say which, not the receipt.
  QTest::newRow("a file failed") << failed({{"SID.txt", io_error::DiskFull, false}}) << fat32
                                 << "/media/tech/STICK"
                                 << "RACK 5" << profile5 << "";
}

void TestSaveOutcome::receiptNamesTheSetAndTheStick() {
  QFETCH(SaveReport, report);
  QFETCH(StickFormat, format);
  QFETCH(QString, root);
  QFETCH(QString, label);
  QFETCH(QStringList, contents);
  QFETCH(QString, receipt);
  // What the save meant to write, plus the volume's label. toStdString() gives UTF-8, so lengths
  // and blanks are those of the bytes in the files.
  SavedSet set;
  for (int i = 0; i < 3; ++i) set.contents[std::size_t(i)] = contents[i].toStdString();
  set.volume.label = label.toStdString();
  const SaveOutcome outcome =
      describeSave(report, std::filesystem::path(root.toStdString()), format, set);
  QCOMPARE(plain(outcome.receipt), receipt);
  // The root itself stays whole beside it, for whoever needs the path.
  QCOMPARE(QString::fromStdString(outcome.root.string()), root);
}

void TestSaveOutcome::eachFailedFileSaysWhatHappened() {
  // Found in the order of the steps: the write's failure, then the read-backs'.
  const SaveOutcome outcome =
      describeSave(failed({{"TSID.txt", io_error::WriteProtected, false},
                           {"ProgName.txt", io_error::ReadBackDiffers, true},
                           {"SID.txt", io_error::DeviceFailure, true}}),
                   "/media/stick", StickFormat());
  // One kind covers failed writes and failed read-backs; the difference is told file by file.
  QCOMPARE(outcome.kind, SaveOutcome::Kind::FilesFailed);
  QStringList said;
  for (const FileOutcome &file : outcome.files) said << plain(file.words);
  // The report began with TSID.txt, yet the words come in file order. The device failure's number
  // is taken from its constant, while 16000 and 150 are written out.
  QCOMPARE(said, QStringList({"ProgName.txt: written, but it did not read back as written: The "
                              "stick did not keep what was written. (error 16000)",
                              "SID.txt: written, but it could not be read back: The stick does "
                              "not answer: it was removed or is faulty. (error " +
                                  QString::number(io_error::DeviceFailure) + ")",
                              "TSID.txt: not written: The stick is write-protected. (error 150)"}));
  // Index 2 is TSID.txt, third in file order although it was reported first.
  QCOMPARE(outcome.files[2].kind, FileOutcome::Kind::NotWritten);
  // The bare reason, without the "not written" in front and the number behind, for callers that
  // build their own line.
  QCOMPARE(plain(outcome.files[2].reason), QStringLiteral("The stick is write-protected."));
  // ProgName.txt and SID.txt were written and then failed the read-back, so they count as written
  // and as failed. The two counts, 2 and 3, therefore need not add up to the three files.
  QCOMPARE(outcome.writtenCount(), 2u);
  QCOMPARE(outcome.failedCount(), 3u);
  // The window's lines on standard output, one per failed file, in file order.
  QCOMPARE(
      outcome.errorLines(),
      std::vector<std::string>(
          {"File handling error occurred. Details: EInOutError/Read back differs",
           fileErrorLine(io_error::DeviceFailure),
           "File handling error occurred. Details: EInOutError/Unknown Run-Time error : 150"}));
}

void TestSaveOutcome::lockWaitIsNoSilence() {
  using Clock = SilenceWatch::Clock;
  // Steps back just far enough from the limit to be on its near side.
  const auto margin = std::chrono::milliseconds(1);
  SilenceWatch watch;
  // One watch goes through all three steps, so this also shows that the longer allowance for
  // Locking ends as soon as Locked is noted.
  for (const SaveStep step : {SaveStep::Locking, SaveStep::Locked, SaveStep::FileWritten}) {
    // Waiting for another save's lock may last the whole wait without a sign.
    const auto allowed = step == SaveStep::Locking
                             ? Clock::duration(SaveLockWait + SilenceWatch::SilentAfter)
                             : Clock::duration(SilenceWatch::SilentAfter);
    // note() reads the clock itself, at some moment between before and after. Measured from
    // before, the limit less the margin surely lies ahead; measured from after, the full limit is
    // surely reached. The checks thus need no sleep and no knowledge of the exact moment.
    const Clock::time_point before = Clock::now();
    watch.note(step);
    const Clock::time_point after = Clock::now();
    QVERIFY(!watch.isSilent(before + allowed - margin));
    QVERIFY(watch.isSilent(after + allowed));
    // Asked at or after the noted moment, so the time left cannot exceed the full allowance.
    QVERIFY(watch.untilSilent(after) <= allowed);
  }
  // A new save starts afresh.
  watch.restart();
  QVERIFY(!watch.isSilent(Clock::now() + SilenceWatch::SilentAfter - margin));
  QCOMPARE(plain(SilenceWatch::silentWords("/media/stick")),
           QStringLiteral("/media/stick does not answer yet. Do not pull it out."));
}

void TestSaveOutcome::ejectIsSaidOnce_data() {
  QTest::addColumn<EjectResult>("result");
  QTest::addColumn<QString>("detail");
  QTest::addColumn<QString>("fact");
  QTest::addColumn<QString>("advice");
  QTest::addColumn<bool>("triesAgain");

  // The detail is filled on purpose: after a successful eject it must not reach the words.
  QTest::newRow("ejected") << EjectResult::Ejected << "ignored"
                           << "The USB disk can be removed now."
                           << "" << false;
  // Trying again makes sense here, since closing the file removes the cause; a refused permission
  // in the next row would just be refused again.
  QTest::newRow("busy") << EjectResult::Busy << ""
                        << "A file on the USB disk is open."
                        << "Close it, then eject again." << true;
  QTest::newRow("not allowed") << EjectResult::NotAllowed << ""
                               << "Not allowed to eject the USB disk."
                               << "" << false;
  // Three results with one answer for the user. ejectResultName() gives each its own row name, so
  // a failure shows which one it was.
  for (EjectResult result :
       {EjectResult::NotEjectable, EjectResult::NoService, EjectResult::Unsupported})
    QTest::newRow(ejectResultName(result)) << result << ""
                                           << "Use the system's eject, then remove it."
                                           << "" << false;
  // The system's reason follows a colon as it came. Without one, as in the next row, the sentence
  // ends after "Not ejected" with no colon left hanging.
  QTest::newRow("failed, with the system's reason") << EjectResult::Failed << "I/O error"
                                                    << "Not ejected: I/O error"
                                                    << "" << true;
  QTest::newRow("failed, no reason") << EjectResult::Failed << ""
                                     << "Not ejected."
                                     << "" << true;
}

void TestSaveOutcome::ejectIsSaidOnce() {
  QFETCH(EjectResult, result);
  QFETCH(QString, detail);
  QFETCH(QString, fact);
  QFETCH(QString, advice);
  QFETCH(bool, triesAgain);
  // The braces build the eject's outcome from the result and the system's detail, the two things
  // the words depend on.
  const EjectWords words = ejectWords({result, detail.toStdString()});
  QCOMPARE(plain(words.fact), fact);
  QCOMPARE(plain(words.advice), advice);
  QCOMPARE(words.triesAgain, triesAgain);
}

// No application object is created: these tests use no widgets and no event loop.
QTEST_APPLESS_MAIN(TestSaveOutcome)
#include "tst_save_outcome.moc"
