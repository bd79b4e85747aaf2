// Run by tst_window_save with a standard output whose reader is gone (the
// window started as "kestran-editor | true"): saves to the write-protected
// stick named by KESTRAN_STICK, and checks that every file was tried and the
// error box shown. Its own log goes to a file (-o), never to standard output.
#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

class ClosedStdoutSave : public QObject {
  Q_OBJECT

 private slots:
  void saveToWriteProtectedStick();
};

void ClosedStdoutSave::saveToWriteProtectedStick() {
  const QString stick = qEnvironmentVariable("KESTRAN_STICK");
  QVERIFY2(!stick.isEmpty(), "KESTRAN_STICK names no stick");
  WindowDriver window;
  QVERIFY(window.open());

  window.answerPicker(stick);
  window.answerMessage();
  window.clickSave();

  QCOMPARE(window.dialogMismatches(), QStringList());
  const auto message = window.messages().value(0);
  QCOMPARE(message.icon, QMessageBox::Critical);
  QCOMPARE(message.text.split(QLatin1Char('\n')),
           QStringList({"These parameter files could not be saved:",
                        "ProgName.txt: not written: The stick is write-protected. (error 150)",
                        "SID.txt: not written: The stick is write-protected. (error 150)",
                        "TSID.txt: not written: The stick is write-protected. (error 150)"}));
}

QTEST_MAIN(ClosedStdoutSave)
#include "closed_stdout_save.moc"
