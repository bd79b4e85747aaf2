// The editor's command line: the rules on their own, then the real program
// started as a process with no display at all.
#include "app/command_line.h"
#include "identity.h"

#include "support/system_features.h"

#include <QtTest>

using kestran::StartAction;

Q_DECLARE_METATYPE(kestran::StartAction)

class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void readsTheArguments_data();
  void readsTheArguments();

  void answersWithoutADisplay_data();
  void answersWithoutADisplay();
  void qtOptionsStillOpenTheWindow_data();
  void qtOptionsStillOpenTheWindow();
  void noWindowSystemIsOneLine_data();
  void noWindowSystemIsOneLine();

 private:
  static QProcessEnvironment noDisplay();
};

void TestCommandLine::readsTheArguments_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<StartAction>("action");
  QTest::addColumn<QString>("error");

  // What is left once the application object took Qt's options out, or the
  // whole line before it exists.
  const auto open = StartAction::OpenWindow;
  const auto refuse = StartAction::Refuse;
  QTest::newRow("nothing") << QStringList{} << open << "";
  QTest::newRow("--help") << QStringList{"--help"} << StartAction::PrintHelp << "";
  QTest::newRow("-h") << QStringList{"-h"} << StartAction::PrintHelp << "";
  QTest::newRow("--version") << QStringList{"--version"} << StartAction::PrintVersion << "";
  QTest::newRow("-v") << QStringList{"-v"} << StartAction::PrintVersion << "";
  QTest::newRow("help wins over version")
      << QStringList{"-v", "-h"} << StartAction::PrintHelp << "";
  // Before the application object exists a Qt option is still there: help
  // and version must be answered all the same.
  QTest::newRow("help beside a Qt option")
      << QStringList{"-platform", "offscreen", "-h"} << StartAction::PrintHelp << "";
  QTest::newRow("version beside an unknown option")
      << QStringList{"--verbose", "--version"} << StartAction::PrintVersion << "";
  // An unknown option is named as typed, not as the parser names it.
  QTest::newRow("unknown long option")
      << QStringList{"--verbose"} << refuse << "unknown option '--verbose'";
  QTest::newRow("unknown long option with a value")
      << QStringList{"--verbose=2"} << refuse << "unknown option '--verbose'";
  QTest::newRow("unknown word option") << QStringList{"-x"} << refuse << "unknown option '-x'";
  QTest::newRow("unknown word option after --")
      << QStringList{"--", "-x"} << refuse << "unexpected argument '-x'";
  QTest::newRow("a file name") << QStringList{"F:/"} << refuse << "unexpected argument 'F:/'";
}

void TestCommandLine::readsTheArguments() {
  QFETCH(QStringList, arguments);
  QFETCH(StartAction, action);
  QFETCH(QString, error);

  const kestran::StartRequest request =
      kestran::readCommandLine(QStringList{QStringLiteral("kestran-editor")} + arguments);
  QCOMPARE(request.action, action);
  QCOMPARE(QString::fromStdString(request.error), error);
}

QProcessEnvironment TestCommandLine::noDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  return environment;
}

void TestCommandLine::answersWithoutADisplay_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("expectedOut");
  QTest::addColumn<QString>("expectedErrFirstLine");

  const QString usage = QString::fromStdString(kestran::usageText());
  const QString version = QStringLiteral("kestran-editor %1\n").arg(kestran::ProgramVersion);
  QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
  QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << "";
  QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "";
  QTest::newRow("-v") << QStringList{"-v"} << 0 << version << "";
  // Qt takes its own options out when it reaches the window system, so only
  // then is the rest refused: here on the platform that needs no display.
  QTest::newRow("unknown option") << QStringList{"-platform", "offscreen", "--bogus"} << 2 << ""
                                  << "kestran-editor: unknown option '--bogus'";
  QTest::newRow("argument after Qt's options")
      << QStringList{"--platform", "offscreen", "-style=fusion", "-reverse", "F:/"} << 2 << ""
      << "kestran-editor: unexpected argument 'F:/'";
  QTest::newRow("help beside Qt's options")
      << QStringList{"-platform", "offscreen", "-style", "fusion", "-h"} << 0 << usage << "";
}

void TestCommandLine::answersWithoutADisplay() {
  QFETCH(QStringList, arguments);
  QFETCH(int, exitCode);
  QFETCH(QString, expectedOut);
  QFETCH(QString, expectedErrFirstLine);

  QProcess editor;
  editor.setProcessEnvironment(noDisplay());
  // Text mode: a Windows console program ends its lines with CR LF.
  editor.start(QStringLiteral(KESTRAN_EDITOR_PATH), arguments,
               QIODevice::ReadWrite | QIODevice::Text);
  QVERIFY2(editor.waitForFinished(30000), "the editor did not end");
  QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
  QCOMPARE(editor.exitCode(), exitCode);
  QCOMPARE(QString::fromUtf8(editor.readAllStandardOutput()), expectedOut);

  const QString err = QString::fromUtf8(editor.readAllStandardError());
  if (expectedErrFirstLine.isEmpty()) {
    QCOMPARE(err, QString());
  } else {
    // One line saying what is wrong, then the usage; Qt may have warned
    // about the machine before (XDG_RUNTIME_DIR unset).
    const QString expected =
        expectedErrFirstLine + '\n' + QString::fromStdString(kestran::usageText());
    QVERIFY2(('\n' + err).endsWith('\n' + expected), qPrintable(err));
  }
}

void TestCommandLine::qtOptionsStillOpenTheWindow_data() {
  QTest::addColumn<QStringList>("arguments");

  QTest::newRow("one dash") << QStringList{"-platform", "offscreen", "-style", "fusion"};
  QTest::newRow("two dashes, = and a flag") << QStringList{
      "--platform", "offscreen", "-style=fusion", "-reverse", "-qwindowtitle", "Stick"};
}

void TestCommandLine::qtOptionsStillOpenTheWindow() {
  QFETCH(QStringList, arguments);
  // With Qt's own options the editor starts normally on the platform they
  // name; a refused command line would have ended it at once with code 2.
  QProcess editor;
  editor.setProcessEnvironment(noDisplay());
  editor.start(QStringLiteral(KESTRAN_EDITOR_PATH), arguments);
  QVERIFY(editor.waitForStarted());
  const bool ended = editor.waitForFinished(3000);
  const QByteArray err = editor.readAllStandardError();
  if (ended) QFAIL(qPrintable("the editor ended: " + QString::fromUtf8(err)));
  editor.kill();
  editor.waitForFinished();
}

void TestCommandLine::noWindowSystemIsOneLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM; empty: unset
  QTest::addColumn<QString>("reason");

  const QString both = "DISPLAY and WAYLAND_DISPLAY are unset";
  QTest::newRow("Qt's default") << QStringList{} << "" << both;
  QTest::newRow("-platform xcb") << QStringList{"-platform", "xcb"} << ""
                                 << "DISPLAY is unset";
  QTest::newRow("QT_QPA_PLATFORM=wayland") << QStringList{} << "wayland"
                                           << "WAYLAND_DISPLAY is unset";
  QTest::newRow("a list, each tried") << QStringList{} << "wayland;xcb:nograb"
                                      << "WAYLAND_DISPLAY and DISPLAY are unset";
  QTest::newRow("the argument wins over QT_QPA_PLATFORM")
      << QStringList{"--platform", "xcb"} << "offscreen"
      << "DISPLAY is unset";
  // The rest of the command line waits for the window system's options,
  // which Qt takes out only once it has reached it.
  QTest::newRow("with an unknown option") << QStringList{"--bogus"} << "" << both;
}

void TestCommandLine::noWindowSystemIsOneLine() {
  SKIP_UNLESS_SYSTEM_HAS(DisplayServers);
  QFETCH(QStringList, arguments);
  QFETCH(QString, platform);
  QFETCH(QString, reason);

  QProcessEnvironment environment = noDisplay();
  // No Wayland socket where the desktop of the machine may have one.
  QTemporaryDir runtime;
  QVERIFY(runtime.isValid());
  environment.insert("XDG_RUNTIME_DIR", runtime.path());
  if (!platform.isEmpty()) environment.insert("QT_QPA_PLATFORM", platform);
  QProcess editor;
  editor.setProcessEnvironment(environment);
  editor.start(QStringLiteral(KESTRAN_EDITOR_PATH), arguments,
               QIODevice::ReadWrite | QIODevice::Text);
  QVERIFY2(editor.waitForFinished(30000), "the editor did not end");
  QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
  QCOMPARE(editor.exitCode(), 2);
  QCOMPARE(editor.readAllStandardOutput(), QByteArray());
  QCOMPARE(QString::fromUtf8(editor.readAllStandardError()),
           "kestran-editor: no display to open the window on (" + reason +
               "): start it in a desktop session; kestran-params needs no display\n");
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
