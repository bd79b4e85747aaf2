// How kestran-params batch finds sticks on Windows: which drive letters it
// takes and when its wait ends, against a system of the test's own where
// letters come and go on cue; then the same watcher on Wine's drives, with a
// letter given to a folder while it waits.
#include "platform/drive_watch.h"
#include "platform/windows/drive_letters.h"
#include "support/windows/wine_drive_letter.h"

#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <optional>

using kestran::DriveWatch;

namespace {

struct Letter {
  UINT type = DRIVE_UNKNOWN;
  bool ready = false;
  bool ejectable = false;
};

// Drives as "E removable ready; F removable empty; G fixed ready usb".
std::map<wchar_t, Letter> parsedLetters(const QString &drives) {
  static const std::map<QString, UINT> Types{
      {"removable", DRIVE_REMOVABLE}, {"fixed", DRIVE_FIXED},     {"cdrom", DRIVE_CDROM},
      {"remote", DRIVE_REMOTE},       {"ramdisk", DRIVE_RAMDISK}, {"unknown", DRIVE_UNKNOWN},
      {"noroot", DRIVE_NO_ROOT_DIR}};
  std::map<wchar_t, Letter> letters;
  for (const QString &drive : drives.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList words = drive.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Letter letter;
    letter.type = Types.at(words.value(1));
    letter.ready = words.value(2) == QLatin1String("ready");
    letter.ejectable = words.value(3) == QLatin1String("usb");
    letters[words.value(0).at(0).unicode()] = letter;
  }
  return letters;
}

QString letterOf(const std::wstring &root) { return QString::fromStdWString(root.substr(0, 1)); }

// A computer's drive letters as the test sets them, on a clock of its own
// that only the watcher's pauses move. At pause `cuePause` the letters
// become `cueLetters`; at pause `endSignalPause` an end signal cuts it short.
class ScriptedLetters final : public kestran::DriveLetterSystem {
 public:
  explicit ScriptedLetters(const QString &drives) : letters_(parsedLetters(drives)) {}

  void cue(int pause, const QString &drives) {
    cuePause_ = pause;
    cueLetters_ = parsedLetters(drives);
  }
  void endSignalAt(int pause) { endSignalPause_ = pause; }
  void changeNow(const QString &drives) { letters_ = parsedLetters(drives); }

  DWORD logicalDrives() const override {
    DWORD mask = 0;
    for (const auto &[letter, drive] : letters_) mask |= 1u << (letter - L'A');
    return mask;
  }
  UINT driveType(const std::wstring &root) const override {
    const auto found = letters_.find(root.at(0));
    return found == letters_.end() ? DRIVE_NO_ROOT_DIR : found->second.type;
  }
  bool isReady(const std::wstring &root) const override {
    askedReady_ += letterOf(root);
    const auto found = letters_.find(root.at(0));
    return found != letters_.end() && found->second.ready;
  }
  bool isEjectable(const std::filesystem::path &root) const override {
    askedEjectable_ += letterOf(root.wstring());
    const auto found = letters_.find(root.wstring().at(0));
    return found != letters_.end() && found->second.ejectable;
  }
  ULONGLONG milliseconds() const override { return now_; }
  bool pauseUnlessEndSignal(DWORD ms) override {
    pauses_ << static_cast<int>(ms);
    const int pause = static_cast<int>(pauses_.size());
    if (pause == cuePause_) letters_ = cueLetters_;
    // The signal comes part of the way through the pause.
    if (pause == endSignalPause_) {
      now_ += ms / 3;
      return true;
    }
    now_ += ms;
    return false;
  }

  QList<int> pauses() const { return pauses_; }
  QString askedReady() const { return askedReady_; }
  QString askedEjectable() const { return askedEjectable_; }
  void forgetAsked() {
    askedReady_.clear();
    askedEjectable_.clear();
  }

 private:
  std::map<wchar_t, Letter> letters_;
  std::map<wchar_t, Letter> cueLetters_;
  int cuePause_ = 0;
  int endSignalPause_ = 0;
  ULONGLONG now_ = 86'400'000;  // a day after start-up
  QList<int> pauses_;
  mutable QString askedReady_;
  mutable QString askedEjectable_;
};

QStringList rootsOf(const std::vector<std::filesystem::path> &roots) {
  QStringList texts;
  for (const std::filesystem::path &root : roots) texts << QString::fromStdWString(root.wstring());
  return texts;
}

QString wakeName(DriveWatch::Wake wake) {
  switch (wake) {
    case DriveWatch::Wake::Changed:
      return QStringLiteral("changed");
    case DriveWatch::Wake::EndSignal:
      return QStringLiteral("end signal");
    case DriveWatch::Wake::TimedOut:
      return QStringLiteral("timed out");
  }
  return {};
}

}  // namespace

class TestDriveLetters : public QObject {
  Q_OBJECT

 private slots:
  void whichLettersAreSticks_data();
  void whichLettersAreSticks();
  void whenTheWaitEnds_data();
  void whenTheWaitEnds();
  void aChangeWakesOnce();
  void wineLetterWhileWaiting_data();
  void wineLetterWhileWaiting();
};

void TestDriveLetters::whichLettersAreSticks_data() {
  QTest::addColumn<QString>("letters");
  QTest::addColumn<QStringList>("sticks");
  // Which letters are asked whether they hold a volume, and which whether
  // they can be ejected: those questions wait on a drive, and a look twice
  // a second must not spin a disc up or ask Windows' device tree for every
  // letter.
  QTest::addColumn<QString>("askedReady");
  QTest::addColumn<QString>("askedEjectable");

  QTest::newRow("a removable stick beside the system disk")
      << "C fixed ready; E removable ready" << QStringList{"E:\\"} << "CE"
      << "C";
  QTest::newRow("a card reader's empty slot is no stick")
      << "E removable empty; F removable ready" << QStringList{"F:\\"} << "EF"
      << "";
  QTest::newRow("a USB disk that calls itself fixed")
      << "C fixed ready; G fixed ready usb" << QStringList{"G:\\"} << "CG"
      << "CG";
  QTest::newRow("a fixed disk without a volume is not asked whether it ejects")
      << "G fixed empty usb" << QStringList{} << "G"
      << "";
  QTest::newRow("CD drives, shares, RAM disks and the unknown are never asked")
      << "D cdrom ready; N remote ready; R ramdisk ready; U unknown ready; X noroot ready"
      << QStringList{} << ""
      << "";
  QTest::newRow("in letter order, A: to Z:")
      << "Z removable ready; A removable ready; M removable ready"
      << QStringList{"A:\\", "M:\\", "Z:\\"} << "AMZ"
      << "";
  QTest::newRow("no drives at all") << "" << QStringList{} << ""
                                    << "";
}

void TestDriveLetters::whichLettersAreSticks() {
  QFETCH(QString, letters);
  QFETCH(QStringList, sticks);
  QFETCH(QString, askedReady);
  QFETCH(QString, askedEjectable);
  ScriptedLetters system(letters);
  const kestran::DriveLetterWatch watch(system);
  system.forgetAsked();
  QCOMPARE(rootsOf(watch.drives()), sticks);
  QCOMPARE(system.askedReady(), askedReady);
  QCOMPARE(system.askedEjectable(), askedEjectable);
}

void TestDriveLetters::whenTheWaitEnds_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<int>("cuePause");
  QTest::addColumn<QString>("after");
  QTest::addColumn<int>("endSignalPause");
  QTest::addColumn<int>("timeout");
  QTest::addColumn<QString>("wake");
  QTest::addColumn<QList<int>>("pauses");
  QTest::addColumn<QStringList>("sticks");

  const QList<int> threeLooks{500, 500, 500};
  QTest::newRow("a stick inserted") << "C fixed ready" << 3 << "C fixed ready; E removable ready"
                                    << 0 << -1 << "changed" << threeLooks << QStringList{"E:\\"};
  QTest::newRow("a stick taken out")
      << "C fixed ready; E removable ready" << 2 << "C fixed ready" << 0 << -1 << "changed"
      << QList<int>{500, 500} << QStringList{};
  QTest::newRow("a card put into an empty slot")
      << "E removable empty" << 3 << "E removable ready" << 0 << 5000 << "changed" << threeLooks
      << QStringList{"E:\\"};
  QTest::newRow("a disc in a CD drive wakes nothing")
      << "D cdrom empty" << 1 << "D cdrom ready" << 0 << 1200 << "timed out"
      << QList<int>{500, 500, 200} << QStringList{};
  // The caller looks again and finds no new stick.
  QTest::newRow("a fixed disk not on USB wakes it all the same")
      << "" << 1 << "C fixed ready" << 0 << -1 << "changed" << QList<int>{500} << QStringList{};
  QTest::newRow("nothing changes: it ends at the timeout, not a look later")
      << "E removable ready" << 0 << "" << 0 << 1200 << "timed out" << QList<int>{500, 500, 200}
      << QStringList{"E:\\"};
  QTest::newRow("a timeout shorter than a look")
      << "" << 0 << "" << 0 << 120 << "timed out" << QList<int>{120} << QStringList{};
  QTest::newRow("no time to wait: it looks at nothing")
      << "" << 0 << "" << 0 << 0 << "timed out" << QList<int>{} << QStringList{};
  QTest::newRow("an end signal ends it in the middle of a pause")
      << "C fixed ready" << 0 << "" << 2 << 5000 << "end signal" << QList<int>{500, 500}
      << QStringList{};
  QTest::newRow("an end signal goes before a stick that came with it")
      << "" << 2 << "E removable ready" << 2 << 5000 << "end signal" << QList<int>{500, 500}
      << QStringList{"E:\\"};
}

void TestDriveLetters::whenTheWaitEnds() {
  QFETCH(QString, before);
  QFETCH(int, cuePause);
  QFETCH(QString, after);
  QFETCH(int, endSignalPause);
  QFETCH(int, timeout);
  QFETCH(QString, wake);
  QFETCH(QList<int>, pauses);
  QFETCH(QStringList, sticks);
  ScriptedLetters system(before);
  if (cuePause > 0) system.cue(cuePause, after);
  if (endSignalPause > 0) system.endSignalAt(endSignalPause);
  kestran::DriveLetterWatch watch(system);
  QCOMPARE(wakeName(watch.wait(std::chrono::milliseconds(timeout))), wake);
  QCOMPARE(system.pauses(), pauses);
  QCOMPARE(rootsOf(watch.drives()), sticks);
}

// A change is told once; one that came between the watch's start and the
// wait is a change all the same (the batch looks at the drives before it
// waits).
void TestDriveLetters::aChangeWakesOnce() {
  ScriptedLetters system("C fixed ready");
  kestran::DriveLetterWatch watch(system);
  system.changeNow("C fixed ready; E removable ready");
  QCOMPARE(wakeName(watch.wait(std::chrono::milliseconds(5000))), QStringLiteral("changed"));
  QCOMPARE(system.pauses(), QList<int>{500});
  QCOMPARE(wakeName(watch.wait(std::chrono::milliseconds(1000))), QStringLiteral("timed out"));
  QCOMPARE(system.pauses(), (QList<int>{500, 500, 500}));
}

void TestDriveLetters::wineLetterWhileWaiting_data() {
  QTest::addColumn<uint>("type");
  QTest::addColumn<bool>("wakes");
  QTest::addColumn<bool>("isStick");
  QTest::newRow("removable: a stick") << uint(DRIVE_REMOVABLE) << true << true;
  // Wine's fixed drives are no disks on USB: the real eject check says no.
  QTest::newRow("fixed, not on USB: no stick") << uint(DRIVE_FIXED) << true << false;
  QTest::newRow("a CD drive: not even looked at") << uint(DRIVE_CDROM) << false << false;
}

// The real watcher: Windows' (here Wine's) answers, the letter given while
// the watch runs, and taken away again.
void TestDriveLetters::wineLetterWhileWaiting() {
  QFETCH(uint, type);
  QFETCH(bool, wakes);
  QFETCH(bool, isStick);
  const QString unavailable = WineDriveLetter::whyUnavailable();
  if (!unavailable.isEmpty()) QSKIP(qPrintable(unavailable));
  const wchar_t letter = WineDriveLetter::freeLetter();
  QVERIFY2(letter != 0, "every drive letter is taken");
  QTemporaryDir folder;
  QVERIFY(folder.isValid());

  DriveWatch watch;
  QStringList before = rootsOf(watch.drives());
  before.sort();
  std::optional<WineDriveLetter> drive;
  drive.emplace(letter, type, folder.path());
  QVERIFY2(drive->error().isEmpty(), qPrintable(drive->error()));
  const QString root = drive->root();
  // Two looks and more: a letter is seen at the first look after it came.
  const auto bound = std::chrono::milliseconds(wakes ? 10'000 : 2 * 500 + 200);
  QCOMPARE(wakeName(watch.wait(bound)),
           wakes ? QStringLiteral("changed") : QStringLiteral("timed out"));
  QStringList with = before;
  if (isStick) with << root;
  with.sort();
  QStringList now = rootsOf(watch.drives());
  now.sort();
  QCOMPARE(now, with);

  QVERIFY2(drive->remove(), qPrintable(drive->error()));
  QCOMPARE(wakeName(watch.wait(bound)),
           wakes ? QStringLiteral("changed") : QStringLiteral("timed out"));
  now = rootsOf(watch.drives());
  now.sort();
  QCOMPARE(now, before);
}

QTEST_GUILESS_MAIN(TestDriveLetters)
#include "tst_drive_letters.moc"
