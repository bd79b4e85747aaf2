// The editor on a real Wayland compositor (script/test-wayland starts weston
// for it): the window is a Wayland toplevel, and a save goes through the real
// folder picker, driven by keys that come through the compositor.
#include "ui/main.h"

#include "support/modal_dialogs.h"
#include "support/stick_files.h"
#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

class TestWaylandSession : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void windowIsAWaylandToplevel();
  void saveThroughTheRealPickerByKeys();

 private:
  // Opens the window and waits until the compositor has shown it: Wayland
  // gives a program no way to make its window the active one.
  TForm1 *openWindow();
  // Sends the keys through the X server weston reads its keyboard from
  // (xdotool's words: "type TEXT", "key NAME").
  bool pressKeys(const QString &display, const QStringList &keys);
  std::unique_ptr<TForm1> window_;
};

void TestWaylandSession::initTestCase() {
  if (QGuiApplication::platformName() != QLatin1String("wayland"))
    QSKIP("runs on a Wayland compositor: script/test-wayland starts one");
}

TForm1 *TestWaylandSession::openWindow() {
  window_ = std::make_unique<TForm1>();
  window_->show();
  if (!QTest::qWaitForWindowExposed(window_.get())) return nullptr;
  return window_.get();
}

void TestWaylandSession::windowIsAWaylandToplevel() {
  TForm1 *window = openWindow();
  QVERIFY(window);
  QWindow *handle = window->windowHandle();
  QVERIFY(handle);
  QVERIFY(handle->handle());
  QVERIFY(window->windowTitle().startsWith(QLatin1String("KESTRAN")));
  // Its size is the design's, as on every other platform.
  QCOMPARE(handle->size(), window->size());
}

void TestWaylandSession::saveThroughTheRealPickerByKeys() {
  // Keys reach the program as a user's do: from the compositor's keyboard.
  // weston's own seat is fed by the X server its output window is on.
  const QString keyboardDisplay = qEnvironmentVariable("KESTRAN_COMPOSITOR_X_DISPLAY");
  if (keyboardDisplay.isEmpty())
    QSKIP("needs weston on an X server whose keyboard it reads: script/test-wayland starts one");
  TmpfsStick stick(QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  TForm1 *window = openWindow();
  QVERIFY(window);
  // The compositor gives a new window the keyboard.
  QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
  auto *save = window->findChild<QPushButton *>(QStringLiteral("Bsave"));
  QVERIFY(save);

  // The picker as a user meets it: the stick's path typed into its name box,
  // key by key, then Return.
  ModalDialogs dialogs;
  QString pickerTitle;
  bool pickerDone = false;
  dialogs.expect([&](QWidget *modal) {
    auto *picker = qobject_cast<QFileDialog *>(modal);
    QVERIFY2(picker, "expected the folder picker");
    pickerTitle = picker->windowTitle();
    auto *nameEdit = picker->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameEdit);
    QTRY_COMPARE(QGuiApplication::focusWindow(), picker->windowHandle());
    QTRY_COMPARE(QApplication::focusWidget(), nameEdit);
    QVERIFY(pressKeys(keyboardDisplay, {QStringLiteral("type"), QStringLiteral("--delay"),
                                        QStringLiteral("20"), stick.path()}));
    QTRY_COMPARE(nameEdit->text(), stick.path());
    QVERIFY(pressKeys(keyboardDisplay, {QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY2(!picker->isVisible(), "the picker stayed open");
    pickerDone = true;
  });
  // Save from the keyboard: the button has the focus, Return presses it.
  save->setFocus(Qt::TabFocusReason);
  QVERIFY(pressKeys(keyboardDisplay, {QStringLiteral("key"), QStringLiteral("Return")}));
  QTRY_VERIFY(pickerDone);
  // The save runs off the window's thread.
  QTRY_VERIFY_WITH_TIMEOUT(!window->isSaving(), 10000);

  QCOMPARE(dialogs.unexpected(), QStringList());
  QCOMPARE(pickerTitle, QStringLiteral("Select USB disk"));
  QCOMPARE(filesIn(stick.path()), QStringList({"ProgName.txt", "SID.txt", "TSID.txt"}));
  QCOMPARE(readFileBytes(stick.mount.filePath(QStringLiteral("ProgName.txt"))),
           QByteArray("TV ZEK 1   "));
}

bool TestWaylandSession::pressKeys(const QString &display, const QStringList &keys) {
  // Started without waiting: the keys arrive while this program reads them.
  auto *typist = new QProcess(this);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), display);
  typist->setProcessEnvironment(environment);
  typist->start(QStringLiteral("xdotool"), keys);
  if (!typist->waitForStarted()) return false;
  return QTest::qWaitFor([typist] { return typist->state() == QProcess::NotRunning; }) &&
         typist->exitStatus() == QProcess::NormalExit && typist->exitCode() == 0;
}

QTEST_MAIN(TestWaylandSession)
#include "tst_wayland_session.moc"
