// Saves onto a stick that stops answering: its flush of SID.txt hangs until
// the test lets it go. The window keeps drawing and taking clicks and says
// that the stick does not answer; a close is kept until the save ends; the
// command-line tool says why it waits, and holds an end signal until the set
// is whole.
#include "support/faulty_stick.h"
#include "support/strip_link.h"
#include "support/window_driver.h"

#include "ui/main.h"
#include "ui/save_status_strip.h"
#include "ui/updown_spinner.h"
#include "ui/save_run.h"

#include <QtTest>
#include <QtWidgets>

#include <csignal>
#include <sys/types.h>

namespace {

const QStringList ParameterFiles{"ProgName.txt", "SID.txt", "TSID.txt"};

// The old set on the stick, which a save either replaces whole or keeps.
bool storeOldSet(const FaultyStick &stick) {
  return stick.store("ProgName.txt", "OLD NAME   ") && stick.store("SID.txt", "9") &&
         stick.store("TSID.txt", "9999");
}

// Profile 1's set, as the window and the tool write it.
bool holdsNewSet(const FaultyStick &stick) {
  return stick.storedBytes("ProgName.txt") == "TV ZEK 1   " &&
         stick.storedBytes("SID.txt") == "1" && stick.storedBytes("TSID.txt") == "2210";
}

FaultyStick::Faults sidHangs() {
  FaultyStick::Faults faults;
  faults.fsyncHangs = QStringLiteral("SID.txt");
  return faults;
}

// Counts the ticks of a timer on the window's thread: a window whose thread
// is stuck counts none.
class Heartbeat {
 public:
  Heartbeat() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { ++ticks_; });
    timer_.start(50);
  }
  int ticks() const { return ticks_; }

 private:
  QTimer timer_;
  int ticks_ = 0;
};

// A program run through a shell that notes its pid and, once it ends, says
// how on its last line: "status 130" for one that SIGINT ended (128 and the
// signal's number).
class RunThroughShell {
 public:
  RunThroughShell(
      const QString &program, const QStringList &arguments,
      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    shell_.setProcessEnvironment(environment);
    shell_.start(QStringLiteral("sh"),
                 QStringList{"-c",
                             "noted=\"$1\"; shift; \"$0\" \"$@\" & echo $! > \"$noted\"; wait $!; "
                             "echo \"status $?\"",
                             program, scratch_.filePath(QStringLiteral("pid"))} +
                     arguments);
  }
  QProcess &shell() { return shell_; }
  // The program's pid; 0 before the shell noted it.
  pid_t pid() const {
    QFile noted(scratch_.filePath(QStringLiteral("pid")));
    return noted.open(QIODevice::ReadOnly) ? pid_t(noted.readAll().trimmed().toLongLong()) : 0;
  }

 private:
  QTemporaryDir scratch_;
  QProcess shell_;
};

}  // namespace

class TestStuckStick : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void windowKeepsAnsweringWhileTheStickHangs();
  void windowSaysWhenTheLookBeforeTheFirstByteStalls();
  void valuesTakeNoInputWhileSaving();
  void firstChangeAfterTheSaveClearsItsLine_data();
  void firstChangeAfterTheSaveClearsItsLine();
  void closeDuringASaveWaitsForItsEnd();
  void closeOnASilentStickAsksFirst();
  void toolSaysWhyItWaits();
  void toolSaysWhyItWaitsBeforeTheFirstByte();
  void endSignalWaitsForTheWholeSet_data();
  void endSignalWaitsForTheWholeSet();
  void endSignalToTheWindowWaitsForTheWholeSet_data();
  void endSignalToTheWindowWaitsForTheWholeSet();

 private:
  // Saves the window's values onto `stick` and waits until the stick stops
  // answering; false when it never did.
  bool saveUntilTheStickHangs(FaultyStick &stick);
  // Waits until the strip says that the stick does not answer, which must come
  // while the window's thread goes on; what was wrong, or nothing.
  QString silenceNotShownWhileDrawing();

  WindowDriver window_;
};

void TestStuckStick::cleanup() { window_.close(); }

bool TestStuckStick::saveUntilTheStickHangs(FaultyStick &stick) {
  window_.answerPicker(stick.path());
  window_.pressSave();
  return stick.waitUntilHanging(10000);
}

QString TestStuckStick::silenceNotShownWhileDrawing() {
  const Heartbeat heartbeat;
  if (!QTest::qWaitFor([this] { return window_.strip()->text().contains("does not answer yet"); },
                       int(kestran::SilenceWatch::SilentAfter.count()) + 5000))
    return "the strip never said that the stick does not answer: " + window_.strip()->text();
  // A tick every 50 ms: a second of the thread's time at the least.
  if (heartbeat.ticks() < 20)
    return QStringLiteral("the window's thread counted %1 ticks only").arg(heartbeat.ticks());
  return {};
}

void TestStuckStick::windowKeepsAnsweringWhileTheStickHangs() {
  FaultyStick stick(sidHangs());
  SKIP_UNLESS_FAULTY_STICK(stick);
  QVERIFY(storeOldSet(stick));
  QVERIFY(window_.open());
  QVERIFY2(saveUntilTheStickHangs(stick), "the save never reached the stick's flush");

  // The window's thread goes on while the stick is silent, and after a while
  // the strip says so.
  const QString unseen = silenceNotShownWhileDrawing();
  QVERIFY2(unseen.isEmpty(), qPrintable(unseen));
  QVERIFY(window_.window()->isSaving());

  // Save pressed meanwhile neither queues a save nor opens a picker.
  window_.answerPicker(stick.path());
  window_.pressSave();
  window_.pressSave();
  QTest::qWait(200);
  QCOMPARE(window_.pickers().size(), 1);
  QCOMPARE(window_.messages().size(), 0);

  stick.releaseHang();
  QTRY_VERIFY_WITH_TIMEOUT(!window_.window()->isSaving(), 10000);
  QVERIFY2(window_.strip()->text().contains("Saved and checked"),
           qPrintable(window_.strip()->text()));
  QVERIFY(holdsNewSet(stick));
  // The second press was not kept for later either.
  QTest::qWait(200);
  QCOMPARE(window_.pickers().size(), 1);
}

void TestStuckStick::windowSaysWhenTheLookBeforeTheFirstByteStalls() {
  // The stick stopped answering before the save began: the plan's look at
  // the names waits, off the window's thread, and the strip says so.
  FaultyStick::Faults faults;
  faults.lookupHangs = QStringLiteral("SID.txt");
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);
  QVERIFY(storeOldSet(stick));
  QVERIFY(window_.open());
  QVERIFY2(saveUntilTheStickHangs(stick), "the plan never looked at the stick");

  const QString unseen = silenceNotShownWhileDrawing();
  QVERIFY2(unseen.isEmpty(), qPrintable(unseen));
  QCOMPARE(stick.storedBytes("SID.txt"), QByteArray("9"));

  QTRY_VERIFY_WITH_TIMEOUT((stick.releaseHang(), !window_.window()->isSaving()), 20000);
  QVERIFY2(window_.strip()->text().contains("Saved and checked"),
           qPrintable(window_.strip()->text()));
  QVERIFY(holdsNewSet(stick));
}

// The four values as the window shows them: profile, name, TS ID, Service ID.
QStringList shownValues(const WindowDriver &window) {
  return {window.profileBox()->text(), window.nameBox()->text(), window.tsIdBox()->text(),
          window.serviceIdBox()->text()};
}

void stepSpinnerEveryWay(WindowDriver &window) {
  kestran::UpDownSpinner *spinner = window.profileSpinner();
  QTest::mouseClick(spinner, Qt::LeftButton, Qt::NoModifier,
                    QPoint(spinner->width() / 2, spinner->height() / 4));
  window.profileBox()->setFocus();
  QTest::keyClick(window.profileBox(), Qt::Key_Up);
  for (QWidget *target :
       {static_cast<QWidget *>(spinner), static_cast<QWidget *>(window.profileBox())}) {
    const QPointF at(target->rect().center());
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
  }
  // A screen reader's increase.
  spinner->step(kestran::UpDownSpinner::Button::Up);
}

void TestStuckStick::valuesTakeNoInputWhileSaving() {
  FaultyStick stick(sidHangs());
  SKIP_UNLESS_FAULTY_STICK(stick);
  QVERIFY(storeOldSet(stick));
  QVERIFY(window_.open());
  const QStringList saved = shownValues(window_);
  QVERIFY2(saveUntilTheStickHangs(stick), "the save never reached the stick's flush");

  // The spinner's arrows, keys, wheel; typing and pasting into every box.
  stepSpinnerEveryWay(window_);
  window_.typeInto(window_.tsIdBox(), QStringLiteral("7"));
  window_.typeInto(window_.serviceIdBox(), QStringLiteral("42"));
  window_.typeInto(window_.nameBox(), QStringLiteral("X"));
  QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
  window_.selectAllIn(window_.nameBox());
  QTest::keyClick(window_.nameBox(), Qt::Key_V, Qt::ControlModifier);
  window_.typeInto(window_.profileBox(), QStringLiteral("9"));
  QCOMPARE(shownValues(window_), saved);
  // The language still switches.
  window_.chooseLanguage(1);
  QCOMPARE(window_.languageBox()->currentIndex(), 1);
  QVERIFY(window_.spanishMemo()->isVisible());

  stick.releaseHang();
  QTRY_VERIFY_WITH_TIMEOUT(!window_.window()->isSaving(), 10000);
  QCOMPARE(shownValues(window_), saved);
  QVERIFY(holdsNewSet(stick));
  // Once it ended, the values take input again.
  window_.typeInto(window_.tsIdBox(), QStringLiteral("7"));
  QCOMPARE(window_.tsIdBox()->text(), QStringLiteral("7"));
}

void TestStuckStick::firstChangeAfterTheSaveClearsItsLine_data() {
  // How the save ended: its receipt; No to the question about a stick whose
  // format could not be checked; the receipt's Eject, whose answer is about
  // the stick, not the values.
  QTest::addColumn<QString>("ending");
  QTest::addColumn<int>("change");
  QTest::addColumn<bool>("clears");
  const QStringList changes{"a step of the spinner", "a letter typed into the name",
                            "a digit typed into the Service ID"};
  for (const QString ending : {"saved", "nothing saved"})
    for (int change = 0; change < changes.size(); ++change)
      QTest::addRow("%s, %s", qPrintable(ending), qPrintable(changes.at(change)))
          << ending << change << true;
  QTest::newRow("ejected, a letter typed into the name") << "ejected" << 1 << false;
}

void TestStuckStick::firstChangeAfterTheSaveClearsItsLine() {
  QFETCH(QString, ending);
  QFETCH(int, change);
  QFETCH(bool, clears);
  FaultyStick::Faults faults;
  faults.onBlankDevice = ending == "nothing saved";
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);
  QVERIFY(window_.open());
  if (ending == "ejected")
    window_.saveStatus()->setDriveOperations(
        [](const std::filesystem::path &) { return true; },
        [](const std::filesystem::path &) {
          return kestran::EjectOutcome{kestran::EjectResult::Ejected, {}};
        });
  window_.answerPicker(stick.path());
  if (ending == "nothing saved") window_.answerMessage(QMessageBox::No);
  window_.clickSave();
  QCOMPARE(window_.dialogMismatches(), QStringList());
  QString line = ending == "nothing saved" ? QStringLiteral("Nothing was saved.")
                                           : QStringLiteral("Saved and checked");
  if (ending == "ejected") {
    QTRY_VERIFY(!window_.saveStatus()->isAsking());
    QVERIFY(clickStripLink(window_.strip()));
    line = QStringLiteral("The USB disk can be removed now.");
    QTRY_VERIFY(!window_.saveStatus()->isAsking());
  }
  const auto shown = [&] { return window_.strip()->text().contains(line); };
  QVERIFY2(shown(), qPrintable(window_.strip()->text()));
  // Leaving a box or switching the language changes no value.
  window_.pressTab();
  window_.chooseLanguage(1);
  window_.chooseLanguage(0);
  QVERIFY2(shown(), qPrintable(window_.strip()->text()));

  if (change == 0) {
    kestran::UpDownSpinner *spinner = window_.profileSpinner();
    QTest::mouseClick(spinner, Qt::LeftButton, Qt::NoModifier,
                      QPoint(spinner->width() / 2, spinner->height() / 4));
    QCOMPARE(window_.profileBox()->text(), QStringLiteral("2"));
  } else {
    QLineEdit *box = change == 1 ? window_.nameBox() : window_.serviceIdBox();
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, change == 1 ? Qt::Key_X : Qt::Key_5);
  }
  QVERIFY2(shown() != clears, qPrintable(window_.strip()->text()));
  if (clears) QCOMPARE(stripText(window_.strip()), QString());
}

void TestStuckStick::closeDuringASaveWaitsForItsEnd() {
  FaultyStick stick(sidHangs());
  SKIP_UNLESS_FAULTY_STICK(stick);
  QVERIFY(storeOldSet(stick));
  QVERIFY(window_.open());
  QPointer<TForm1> window = window_.window();
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  QVERIFY2(saveUntilTheStickHangs(stick), "the save never reached the stick's flush");

  // Closed before the stick counts as silent: the close is kept.
  QVERIFY(!window->close());
  QVERIFY(window->isVisible());
  QVERIFY2(window_.strip()->text().contains("Closing once the save"),
           qPrintable(window_.strip()->text()));

  stick.releaseHang();
  QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
  QVERIFY(!window->isSaving());
  QVERIFY(holdsNewSet(stick));
}

void TestStuckStick::closeOnASilentStickAsksFirst() {
  FaultyStick stick(sidHangs());
  SKIP_UNLESS_FAULTY_STICK(stick);
  QVERIFY(window_.open());
  TForm1 *window = window_.window();
  QVERIFY2(saveUntilTheStickHangs(stick), "the save never reached the stick's flush");
  const QString unseen = silenceNotShownWhileDrawing();
  QVERIFY2(unseen.isEmpty(), qPrintable(unseen));

  // Asked, the technician first waits: the window stays and closes once the
  // save ends.
  window_.answerMessage(QMessageBox::No);
  QVERIFY(!window->close());
  QCOMPARE(window_.messages().size(), 1);
  const auto asked = window_.messages().constFirst();
  QVERIFY2(asked.text.contains("does not answer") && asked.text.contains("Close anyway?"),
           qPrintable(asked.text));
  QCOMPARE(asked.defaultButton, QMessageBox::No);
  QCOMPARE(asked.buttonTexts, QStringList({"&Close", "&Wait"}));
  QVERIFY(window->isVisible());

  // Asked again, the technician closes: the window goes at once, though the
  // save has not ended.
  window_.answerMessage(QMessageBox::Yes);
  QVERIFY(window->close());
  QCOMPARE(window_.messages().size(), 2);
  QVERIFY(!window->isVisible());
  QVERIFY(kestran::SaveRun::anySaveRunning());

  // Let the save's own thread end before the stick goes.
  stick.releaseHang();
  QTRY_VERIFY_WITH_TIMEOUT(!kestran::SaveRun::anySaveRunning(), 10000);
}

void TestStuckStick::toolSaysWhyItWaits() {
  FaultyStick stick(sidHangs());
  SKIP_UNLESS_FAULTY_STICK(stick);
  QProcess tool;
  tool.start(QStringLiteral(KESTRAN_PARAMS_PATH), {"write", stick.path()});
  QVERIFY(tool.waitForStarted());
  QVERIFY(stick.waitUntilHanging(10000));
  // Silent for a few seconds: standard error says why the tool waits.
  QByteArray said;
  QTRY_VERIFY_WITH_TIMEOUT(
      (said += tool.readAllStandardError())
          .contains("'" + stick.path().toUtf8() + "' does not answer yet. Do not pull it out."),
      10000);
  QCOMPARE(tool.state(), QProcess::Running);
  stick.releaseHang();
  QVERIFY(tool.waitForFinished(10000));
  QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
  QCOMPARE(tool.exitCode(), 0);
  QVERIFY(holdsNewSet(stick));
}

void TestStuckStick::toolSaysWhyItWaitsBeforeTheFirstByte() {
  // The stick stopped answering before the save began: the look at the
  // three names, before anything is written, is what waits.
  FaultyStick::Faults faults;
  faults.lookupHangs = QStringLiteral("SID.txt");
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);
  QVERIFY(storeOldSet(stick));
  QProcess tool;
  QElapsedTimer waited;
  waited.start();
  tool.start(QStringLiteral(KESTRAN_PARAMS_PATH), {"write", stick.path()});
  QVERIFY(tool.waitForStarted());
  QVERIFY(stick.waitUntilHanging(10000));
  QByteArray said;
  QTRY_VERIFY_WITH_TIMEOUT(
      (said += tool.readAllStandardError())
          .contains("'" + stick.path().toUtf8() + "' does not answer yet. Do not pull it out."),
      10000);
  // Within seconds of the stick's silence, not once it answers again.
  QVERIFY2(waited.elapsed() < int(kestran::SilenceWatch::SilentAfter.count()) + 3000,
           qPrintable(QString::number(waited.elapsed())));
  QCOMPARE(tool.state(), QProcess::Running);
  // Nothing was written while it waited.
  QCOMPARE(stick.storedBytes("SID.txt"), QByteArray("9"));
  // The stick answers again (every look at the name that waits is let go):
  // the save goes on to the end.
  QTRY_VERIFY_WITH_TIMEOUT((stick.releaseHang(), tool.state() == QProcess::NotRunning), 20000);
  QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
  QCOMPARE(tool.exitCode(), 0);
  QVERIFY(holdsNewSet(stick));
}

void TestStuckStick::endSignalWaitsForTheWholeSet_data() {
  QTest::addColumn<int>("signal");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("option");  // besides "write"; empty: none
  QTest::newRow("interrupt") << int(SIGINT) << "SIGINT"
                             << "";
  QTest::newRow("terminate") << int(SIGTERM) << "SIGTERM"
                             << "";
  QTest::newRow("hang-up") << int(SIGHUP) << "SIGHUP"
                           << "";
  // Ctrl-C meant to stop: the set is made whole, and the stick not ejected.
  QTest::newRow("interrupt with --eject") << int(SIGINT) << "SIGINT"
                                          << "--eject";
}

void TestStuckStick::endSignalWaitsForTheWholeSet() {
  QFETCH(int, signal);
  QFETCH(QString, name);
  QFETCH(QString, option);
  FaultyStick stick(sidHangs());
  SKIP_UNLESS_FAULTY_STICK(stick);
  QVERIFY(storeOldSet(stick));
  QStringList arguments{QStringLiteral("write")};
  if (!option.isEmpty()) arguments << option;
  RunThroughShell run(QStringLiteral(KESTRAN_PARAMS_PATH), arguments << stick.path());
  QProcess &shell = run.shell();
  QVERIFY(shell.waitForStarted());
  QVERIFY(stick.waitUntilHanging(10000));
  const pid_t tool = run.pid();
  QVERIFY(tool > 0);

  // Between the second file's write and its flush: the signal waits.
  QCOMPARE(::kill(tool, signal), 0);
  QVERIFY(!shell.waitForFinished(500));
  stick.releaseHang();
  QVERIFY(shell.waitForFinished(10000));

  const QString out = QString::fromUtf8(shell.readAllStandardOutput());
  const QString err = QString::fromUtf8(shell.readAllStandardError());
  QVERIFY2(out.contains("All 3 files read back from the stick"), qPrintable(out + err));
  QVERIFY2(out.endsWith(QStringLiteral("status %1\n").arg(128 + signal)), qPrintable(out + err));
  QVERIFY2(err.contains(name + " received: the program ends once the three files are written"),
           qPrintable(err));
  QVERIFY2(err.contains(name + " was held until the save had ended"), qPrintable(err));
  QVERIFY2(!out.contains("Eject "), qPrintable(out));
  QVERIFY(holdsNewSet(stick));
}

void TestStuckStick::endSignalToTheWindowWaitsForTheWholeSet_data() {
  QTest::addColumn<int>("signal");
  QTest::addColumn<bool>("saving");
  for (const auto &[signal, name] :
       {std::pair{int(SIGINT), "interrupt"}, std::pair{int(SIGTERM), "terminate"},
        std::pair{int(SIGHUP), "hang-up"}}) {
    QTest::addRow("%s during a save", name) << signal << true;
    QTest::addRow("%s, no save", name) << signal << false;
  }
}

void TestStuckStick::endSignalToTheWindowWaitsForTheWholeSet() {
  QFETCH(int, signal);
  QFETCH(bool, saving);
  FaultyStick stick(sidHangs());
  SKIP_UNLESS_FAULTY_STICK(stick);
  QVERIFY(storeOldSet(stick));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  if (saving) environment.insert("KESTRAN_STICK", stick.path());
  RunThroughShell run(QStringLiteral(KESTRAN_WINDOW_UNTIL_SIGNAL), {}, environment);
  QProcess &shell = run.shell();
  QVERIFY(shell.waitForStarted());
  // Its event loop runs, and so the signals are held.
  QByteArray started;
  QVERIFY(QTest::qWaitFor(
      [&] {
        started += shell.readAllStandardOutput();
        return started.contains("running");
      },
      10000));
  if (saving) QVERIFY(stick.waitUntilHanging(10000));
  const pid_t window = run.pid();
  QVERIFY(window > 0);

  // ProgName.txt is written, SID.txt hangs in its flush: the signal waits.
  QCOMPARE(::kill(window, signal), 0);
  if (saving) {
    QVERIFY(!shell.waitForFinished(500));
    QCOMPARE(stick.storedBytes("TSID.txt"), QByteArray("9999"));
    stick.releaseHang();
  }
  QVERIFY(shell.waitForFinished(10000));
  const QString out = QString::fromUtf8(shell.readAllStandardOutput());
  // The window closed as a close closes it, then the signal ended the program.
  QVERIFY2(out.endsWith(QStringLiteral("closed\nstatus %1\n").arg(128 + signal)),
           qPrintable(out + shell.readAllStandardError()));
  if (saving)
    QVERIFY(holdsNewSet(stick));
  else
    QCOMPARE(stick.storedBytes("ProgName.txt"), QByteArray("OLD NAME   "));
}

QTEST_MAIN(TestStuckStick)
#include "tst_stuck_stick.moc"
