// The status strip after Save: the real window, a tmpfs "stick", and the link
// pressed with the mouse; the picker and the message boxes are answered
// through the window's MessageBoxes and FolderPicker. The system's eject cannot
// run on a tmpfs, so the strip is handed outcomes of the eject library through
// its drive operations (tst_eject_service runs the real one).
#include "ui/main.h"
#include "ui/save_status_strip.h"

#include "core/eject/eject_result_name.h"

#include "support/strip_link.h"
#include "support/tmpfs_mount.h"
#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

#include <atomic>
#include <optional>

using kestran::EjectOutcome;
using kestran::EjectResult;
using kestran::SaveStatusStrip;

Q_DECLARE_METATYPE(kestran::EjectResult)

class TestSaveStatus : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void savedToTheRoot_data();
  void savedToTheRoot();
  void ejectOutcome_data();
  void ejectOutcome();
  void nextSavePressClearsTheStrip();
  void failedSaveKeepsTheErrorBoxAndLeavesTheStripEmpty();
  void nothingMovesAndTheLinkIsATabStopWhileShown();
  void ejectFromTheKeyboard_data();
  void ejectFromTheKeyboard();

 private:
  QLabel *strip() const { return window_.strip(); }
  SaveStatusStrip *status() const { return window_.saveStatus(); }
  // Saves to the stick, the picker answering `folder`, and waits until the
  // strip has heard whether the drive can be ejected.
  void saveTo(const QString &folder) {
    window_.answerPicker(folder);
    window_.clickSave();
    QCOMPARE(window_.dialogMismatches(), QStringList());
    QTRY_VERIFY(!status()->isAsking());
  }
  // Stand-ins for the system: an ejectable drive whose eject answers `answer`.
  void ejectAnswers(const EjectOutcome &answer) {
    status()->setDriveOperations([](const std::filesystem::path &) { return true; },
                                 [this, answer](const std::filesystem::path &root) {
                                   ejectedRoot_ = QString::fromStdString(root.string());
                                   ++ejects_;
                                   return answer;
                                 });
  }

  // The controls Tab visits from the profile box until it is back there.
  QStringList tabRound();

  WindowDriver window_;
  QString ejectedRoot_;
  std::atomic<int> ejects_ = 0;
};

void TestSaveStatus::init() {
  QVERIFY(window_.open());
  ejectedRoot_.clear();
  ejects_ = 0;
}

void TestSaveStatus::cleanup() { window_.close(); }

void TestSaveStatus::savedToTheRoot_data() {
  QTest::addColumn<bool>("ejectable");
  QTest::addColumn<QString>("link");
  QTest::newRow("ejectable") << true << " Eject";
  QTest::newRow("not ejectable") << false << "";
}

void TestSaveStatus::savedToTheRoot() {
  QFETCH(bool, ejectable);
  QFETCH(QString, link);
  QTemporaryDir mountPoint(QDir::tempPath() + QStringLiteral("/kXXXXXX"));
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  QVERIFY(QDir().mkpath(stick.path() + QStringLiteral("/sub")));
  status()->setDriveOperations([ejectable](const std::filesystem::path &) { return ejectable; },
                               [](const std::filesystem::path &) { return EjectOutcome{}; });

  // The receipt names what the files hold, not what the boxes said before:
  // a Service ID typed with its leading zeros is saved so.
  window_.typeInto(window_.serviceIdBox(), QStringLiteral("0042"));
  saveTo(stick.path() + QStringLiteral("/sub"));
  const QString root = QDir::toNativeSeparators(stick.path());  // as the system writes it
  // A tmpfs has no label: the stick is named by its folder's last part, or
  // by the drive where it is a drive's root (Windows).
  const QString lastPart = QFileInfo(stick.path()).fileName();
  const QString name = lastPart.isEmpty() ? root : lastPart;
  const QString english =
      QString::fromUtf8("Saved and checked: TV ZEK 1 · SID 0042 · TS ID 2210 on ") + name;
  QCOMPARE(stripText(strip()), english + link);
  QVERIFY(stripFits(strip()));
  // The whole path for whoever points at the strip or hears it read.
  QCOMPARE(strip()->toolTip(), root);
  QCOMPARE(strip()->accessibleName(), ejectable ? QStringLiteral("Eject") : english);
  QCOMPARE(strip()->accessibleDescription(), ejectable ? english + '\n' + root : root);

  window_.chooseLanguage(1);
  const QString spanish =
      QString::fromUtf8("Guardado y comprobado: TV ZEK 1 · SID 0042 · TS ID 2210 en ") + name;
  QCOMPARE(stripText(strip()), spanish + (ejectable ? QStringLiteral(" Expulsar") : QString()));
  QVERIFY(stripFits(strip()));
  QCOMPARE(strip()->toolTip(), root);
}

void TestSaveStatus::ejectOutcome_data() {
  QTest::addColumn<EjectResult>("result");
  QTest::addColumn<QString>("english");
  QTest::addColumn<QString>("spanish");

  QTest::newRow("ejected") << EjectResult::Ejected << "The USB disk can be removed now."
                           << "Ya puede retirar la memoria USB.";
  // Busy and failed offer the link again: closing the file may be all it takes.
  QTest::newRow("busy") << EjectResult::Busy << "A file on the USB disk is open. Eject"
                        << "Archivo abierto en la memoria. Expulsar";
  QTest::newRow("not allowed") << EjectResult::NotAllowed << "Not allowed to eject the USB disk."
                               << "No tiene permiso para expulsarla.";
  for (EjectResult result :
       {EjectResult::NotEjectable, EjectResult::NoService, EjectResult::Unsupported}) {
    QTest::newRow(kestran::ejectResultName(result))
        << result << "Use the system's eject, then remove it."
        << QString::fromUtf8("Expúlsela desde el sistema y retírela.");
  }
  QTest::newRow("failed") << EjectResult::Failed << "Not ejected: I/O error Eject"
                          << "No expulsada: I/O error Expulsar";
}

void TestSaveStatus::ejectOutcome() {
  QFETCH(EjectResult, result);
  QFETCH(QString, english);
  QFETCH(QString, spanish);
  QTemporaryDir mountPoint(QDir::tempPath() + QStringLiteral("/kXXXXXX"));
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);

  QSemaphore answer;
  status()->setDriveOperations([](const std::filesystem::path &) { return true; },
                               [&](const std::filesystem::path &root) {
                                 ejectedRoot_ = QString::fromStdString(root.string());
                                 answer.acquire();
                                 return EjectOutcome{result, "I/O error"};
                               });
  saveTo(stick.path());
  QVERIFY(clickStripLink(strip()));

  // While the system works the strip says so, with no link to press twice.
  const QString root = QDir::toNativeSeparators(stick.path());
  QTRY_COMPARE(stripText(strip()), QString::fromUtf8("Ejecting %1…").arg(root));
  answer.release();
  QTRY_VERIFY(!status()->isAsking());
  QCOMPARE(ejectedRoot_, root);
  QCOMPARE(stripText(strip()), english);
  QVERIFY(stripFits(strip()));
  QCOMPARE(strip()->toolTip(), QStringLiteral("I/O error"));

  window_.chooseLanguage(1);
  QCOMPARE(stripText(strip()), spanish);
  QVERIFY(stripFits(strip()));
  window_.chooseLanguage(0);
  QCOMPARE(stripText(strip()), english);
}

void TestSaveStatus::nextSavePressClearsTheStrip() {
  QTemporaryDir mountPoint(QDir::tempPath() + QStringLiteral("/kXXXXXX"));
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  ejectAnswers({EjectResult::Ejected, {}});
  saveTo(stick.path());
  QVERIFY(clickStripLink(strip()));
  QTRY_COMPARE(stripText(strip()), QStringLiteral("The USB disk can be removed now."));

  // Even a press that ends in a cancelled picker clears it.
  window_.cancelPicker();
  window_.clickSave();
  QCOMPARE(window_.pickers().size(), 2);
  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(stripText(strip()), QString());
  QCOMPARE(strip()->toolTip(), QString());
  QCOMPARE(ejects_.load(), 1);
}

void TestSaveStatus::failedSaveKeepsTheErrorBoxAndLeavesTheStripEmpty() {
  QTemporaryDir mountPoint(QDir::tempPath() + QStringLiteral("/kXXXXXX"));
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  ejectAnswers({EjectResult::Ejected, {}});
  saveTo(stick.path());
  QVERIFY(!stripText(strip()).isEmpty());

  // The next save goes to a write-protected stick: the same one, where the
  // test mounted it and so can remount it; a drive the test runner mapped
  // (Windows) is not remounted, so there it is another stick.
  QTemporaryDir protectedMountPoint(QDir::tempPath() + QStringLiteral("/kXXXXXX"));
  std::optional<TmpfsMount> otherStick;
  const TmpfsMount *writeProtected = &stick;
  if (stick.ownsMount()) {
    QVERIFY(stick.remountReadOnly());
  } else {
    writeProtected = &otherStick.emplace(protectedMountPoint.path(), QStringLiteral("ro,size=64k"));
    SKIP_UNLESS_MOUNTED(*writeProtected);
  }
  window_.answerPicker(writeProtected->path());
  window_.answerMessage();
  const QByteArray printed = window_.clickSavePrinting();
  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(window_.messages().size(), 1);
  QCOMPARE(window_.messages().value(0).icon, QMessageBox::Critical);
  QCOMPARE(printed.count("EInOutError"), 3);
  QVERIFY(!status()->isAsking());
  QCOMPARE(stripText(strip()), QString());
  QCOMPARE(ejects_.load(), 0);
}

void TestSaveStatus::nothingMovesAndTheLinkIsATabStopWhileShown() {
  QTemporaryDir mountPoint(QDir::tempPath() + QStringLiteral("/kXXXXXX"));
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  ejectAnswers({EjectResult::Busy, {}});
  // The window's own controls (Qt's inner parts are named "qt_...").
  QMap<QString, QRect> before;
  const auto widgets = window_.window()->findChildren<QWidget *>();
  for (QWidget *widget : widgets) {
    const QString name = widget->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && widget->isVisible())
      before.insert(name, widget->geometry());
  }
  QVERIFY(before.contains(QStringLiteral("StaticText1")));
  QVERIFY(before.contains(QStringLiteral("Image1")));

  saveTo(stick.path());
  QVERIFY(clickStripLink(strip()));
  QTRY_COMPARE(stripText(strip()), QStringLiteral("A file on the USB disk is open. Eject"));
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    QVERIFY2(window_.control<QWidget>(it.key())->geometry() == it.value(), qPrintable(it.key()));

  // While the link shows, a full round of Tab from the profile box stops on
  // it right after Save; once the strip is cleared it stops there no more.
  QCOMPARE(tabRound(), QStringList({"SNAME", "ETSID", "ServiceId", "Bsave", "StaticText1",
                                    "Cbidioma", "Eprofile"}));
  status()->clear();
  QCOMPARE(tabRound(),
           QStringList({"SNAME", "ETSID", "ServiceId", "Bsave", "Cbidioma", "Eprofile"}));
}

QStringList TestSaveStatus::tabRound() {
  window_.window()->activateWindow();
  if (!QTest::qWaitForWindowActive(window_.window())) return {};
  window_.profileBox()->setFocus(Qt::TabFocusReason);
  QStringList visited;
  do {
    window_.pressTab();
    visited << window_.window()->focusWidget()->objectName();
  } while (visited.last() != QLatin1String("Eprofile") && visited.size() < 10);
  return visited;
}

void TestSaveStatus::ejectFromTheKeyboard_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Space") << int(Qt::Key_Space);
  QTest::newRow("Return") << int(Qt::Key_Return);
  QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void TestSaveStatus::ejectFromTheKeyboard() {
  QFETCH(int, key);
  QTemporaryDir mountPoint(QDir::tempPath() + QStringLiteral("/kXXXXXX"));
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  ejectAnswers({EjectResult::Ejected, {}});
  saveTo(stick.path());
  window_.window()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.window()));

  // Tab from Save reaches the link, which a screen reader names.
  QPushButton *save = window_.saveButton();
  save->setFocus(Qt::TabFocusReason);
  const QImage unfocused = strip()->grab().toImage();
  window_.pressTab();
  QCOMPARE(QApplication::focusWidget(), strip());
  // The link shows that the focus is on it.
  QVERIFY(strip()->grab().toImage() != unfocused);
  QAccessibleInterface *named = QAccessible::queryAccessibleInterface(strip());
  QVERIFY(named);
  QCOMPARE(named->text(QAccessible::Name), QStringLiteral("Eject"));

  QTest::keyClick(strip(), Qt::Key(key));
  QTRY_COMPARE(stripText(strip()), QStringLiteral("The USB disk can be removed now."));
  QCOMPARE(ejects_.load(), 1);
}

QTEST_MAIN(TestSaveStatus)
#include "tst_save_status.moc"
