// The parameter boxes as a technician uses them: the profile spinner and its
// derivation, the digits-only key filter and the exit checks. Real events
// throughout: QTest mouse and key events, real focus changes, the clipboard.
#include "ui/main.h"
#include "ui/updown_spinner.h"

#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

using namespace kestran;

using Button = UpDownSpinner::Button;

class TestParameterEntry : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  // Spinner and derivation.
  void arrowClicksDerive_data();
  void arrowClicksDerive();
  void editedServiceNameIsReplacedOnTheNextStep();
  void pressOnOneArrowReleaseElsewhereMakesNoStep();
  void holdingAnArrowRepeats();
  void repeatWaitsWhileThePointerIsAway();
  void holdEndsWhenTheReleaseCannotCome_data();
  void holdEndsWhenTheReleaseCannotCome();
  void arrowKeysStepInTheProfileBox_data();
  void arrowKeysStepInTheProfileBox();
  void wheelStepsOncePerEvent_data();
  void wheelStepsOncePerEvent();
  void spinnerNeverTakesTheFocus();

  // Key filter.
  void onlyDigitsAreTyped_data();
  void onlyDigitsAreTyped();
  void enterIsDiscarded();
  void editingKeysAndClipboardWork();
  void longPasteIsCutToTheBox_data();
  void longPasteIsCutToTheBox();

  // Exit checks.
  void exitChecks_data();
  void exitChecks();
  void typedProfileIsNotAStepUntilTheSpinnerMoves();
  void unreadableProfileFallsBackToTheLastStep();
  void savePressThatRepairsDoesNotSave_data();
  void savePressThatRepairsDoesNotSave();
  void savePressWithNothingToRepairSaves();
  void repairWhileTheLanguageListOpensSelectsTheText_data();
  void repairWhileTheLanguageListOpensSelectsTheText();

 private:
  QLineEdit *box(const QString &name) const { return window_.control<QLineEdit>(name); }
  UpDownSpinner *spinner() const { return window_.profileSpinner(); }
  QPoint arrowPoint(Button button) const {
    const QRect area = spinner()->rect();
    return {area.width() / 2, button == Button::Up ? area.height() / 4 : area.height() * 3 / 4};
  }
  void clickArrow(Button button) {
    QTest::mouseClick(spinner(), Qt::LeftButton, Qt::NoModifier, arrowPoint(button));
  }
  // `shown` is the profile box's text where it is not the profile's number.
  void verifyDerivedFromProfile(int profile, const QString &shown = {}) {
    QCOMPARE(window_.profileBox()->text(), shown.isEmpty() ? QString::number(profile) : shown);
    QCOMPARE(window_.serviceIdBox()->text(), QString::number(profile));
    QCOMPARE(window_.tsIdBox()->text(), QString::number(profile + 2209));
    QCOMPARE(window_.nameBox()->text(), QStringLiteral("TV ZEK %1").arg(profile));
  }

  WindowDriver window_;
};

void TestParameterEntry::init() { QVERIFY(window_.open()); }

void TestParameterEntry::cleanup() { window_.close(); }

void TestParameterEntry::arrowClicksDerive_data() {
  QTest::addColumn<QString>("typed");  // into the profile box first; empty: none
  QTest::addColumn<int>("ups");
  QTest::addColumn<int>("downs");
  QTest::addColumn<int>("profile");
  QTest::addColumn<QString>("shown");  // in the profile box then; empty: the profile

  QTest::newRow("four ups from the start") << "" << 4 << 0 << 5 << "";
  QTest::newRow("down at 1 stays at 1") << "" << 0 << 1 << 1 << "";
  QTest::newRow("up at 99 stays at 99") << "99" << 1 << 0 << 99 << "";
  QTest::newRow("typed 50 then up") << "50" << 1 << 0 << 51 << "";
  QTest::newRow("typed 0 then up") << "0" << 1 << 0 << 2 << "";
  QTest::newRow("typed 07 then down") << "07" << 0 << 1 << 6 << "";
  // 0 is held to 1, where the spinner stands: no step, and the box keeps
  // what was typed until the exit check repairs it.
  QTest::newRow("typed 0 at 1 then down") << "0" << 0 << 1 << 1 << "0";
}

void TestParameterEntry::arrowClicksDerive() {
  QFETCH(QString, typed);
  QFETCH(int, ups);
  QFETCH(int, downs);
  QFETCH(int, profile);
  QFETCH(QString, shown);
  if (!typed.isEmpty()) window_.typeInto(window_.profileBox(), typed);
  QSignalSpy clicks(spinner(), &UpDownSpinner::clicked);
  for (int i = 0; i < ups; ++i) clickArrow(Button::Up);
  for (int i = 0; i < downs; ++i) clickArrow(Button::Down);
  // Every click is a step, also at an end of the range.
  QCOMPARE(clicks.count(), ups + downs);
  verifyDerivedFromProfile(profile, shown);
}

void TestParameterEntry::editedServiceNameIsReplacedOnTheNextStep() {
  window_.nameBox()->setText(QStringLiteral("My channel"));
  window_.tsIdBox()->setText(QStringLiteral("7"));
  clickArrow(Button::Down);  // at 1: no move, still derives
  verifyDerivedFromProfile(1);
}

void TestParameterEntry::pressOnOneArrowReleaseElsewhereMakesNoStep() {
  QSignalSpy clicks(spinner(), &UpDownSpinner::clicked);
  QTest::mousePress(spinner(), Qt::LeftButton, Qt::NoModifier, arrowPoint(Button::Up));
  QTest::mouseRelease(spinner(), Qt::LeftButton, Qt::NoModifier, arrowPoint(Button::Down));
  QTest::mousePress(spinner(), Qt::LeftButton, Qt::NoModifier, arrowPoint(Button::Down));
  QTest::mouseRelease(spinner(), Qt::LeftButton, Qt::NoModifier, QPoint(-30, 5));
  QCOMPARE(clicks.count(), 0);
  QCOMPARE(window_.profileBox()->text(), QStringLiteral("1"));
}

void TestParameterEntry::holdingAnArrowRepeats() {
  QSignalSpy clicks(spinner(), &UpDownSpinner::clicked);
  QElapsedTimer held;
  held.start();
  QTest::mousePress(spinner(), Qt::LeftButton, Qt::NoModifier, arrowPoint(Button::Up));
  // Repeats at 300 ms and 575 ms, the next at 825 ms.
  QTest::qWait(200);
  if (held.elapsed() < 290) QCOMPARE(clicks.count(), 0);  // a busy machine may wait longer
  QTRY_VERIFY_WITH_TIMEOUT(clicks.count() >= 2, 2000);
  QTest::mouseRelease(spinner(), Qt::LeftButton, Qt::NoModifier, arrowPoint(Button::Up));
  const int steps = static_cast<int>(clicks.count());
  QVERIFY(steps >= 3);
  verifyDerivedFromProfile(1 + steps);
  // Released: no more repeats.
  QTest::qWait(400);
  QCOMPARE(clicks.count(), steps);
}

void TestParameterEntry::repeatWaitsWhileThePointerIsAway() {
  QSignalSpy clicks(spinner(), &UpDownSpinner::clicked);
  QTest::mousePress(spinner(), Qt::LeftButton, Qt::NoModifier, arrowPoint(Button::Up));
  QTest::mouseMove(spinner(), QPoint(-40, -40));
  QTest::qWait(700);
  QCOMPARE(clicks.count(), 0);
  QTest::mouseMove(spinner(), arrowPoint(Button::Up));
  QTRY_VERIFY_WITH_TIMEOUT(clicks.count() >= 1, 1000);
  QTest::mouseRelease(spinner(), Qt::LeftButton, Qt::NoModifier, arrowPoint(Button::Up));
  verifyDerivedFromProfile(1 + static_cast<int>(clicks.count()));
}

void TestParameterEntry::holdEndsWhenTheReleaseCannotCome_data() {
  QTest::addColumn<QString>("what");
  QTest::newRow("another window is activated") << "deactivate";
  QTest::newRow("the window is hidden") << "hide";
  QTest::newRow("a popup takes the pointer") << "popup";
  QTest::newRow("the button is up in a move") << "move without button";
}

void TestParameterEntry::holdEndsWhenTheReleaseCannotCome() {
  QFETCH(QString, what);
  window_.typeInto(window_.profileBox(), QStringLiteral("50"));
  QSignalSpy clicks(spinner(), &UpDownSpinner::clicked);
  QTest::mousePress(spinner(), Qt::LeftButton, Qt::NoModifier, arrowPoint(Button::Down));
  QTRY_VERIFY_WITH_TIMEOUT(clicks.count() >= 1, 2000);  // holding steps

  QWidget other;
  QComboBox *language = window_.languageBox();
  if (what == "deactivate") {
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
  } else if (what == "hide") {
    window_.window()->hide();
  } else if (what == "popup") {
    language->showPopup();
    QTRY_VERIFY(language->view()->isVisible());
  } else {
    // The release went elsewhere; the next move over the arrow has no button.
    const QPoint at = arrowPoint(Button::Down);
    QMouseEvent move(QEvent::MouseMove, at, spinner()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(spinner(), &move);
  }
  const qsizetype steps = clicks.count();
  QTest::qWait(600);  // a hold would step at least three more times
  QCOMPARE(clicks.count(), steps);
  QCOMPARE(window_.profileBox()->text(), QString::number(50 - steps));
  if (what == "popup") language->hidePopup();
  // The button's own release, should it come after all, makes no step.
  QTest::mouseRelease(spinner(), Qt::LeftButton, Qt::NoModifier, arrowPoint(Button::Down));
  QCOMPARE(clicks.count(), steps);
}

void TestParameterEntry::arrowKeysStepInTheProfileBox_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("profile");  // after the key, from a typed 5

  QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 4;
  QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier) << 6;
  QTest::newRow("Shift+Up does not step") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << 5;
  QTest::newRow("Ctrl+Down does not step") << int(Qt::Key_Down) << int(Qt::ControlModifier) << 5;
  QTest::newRow("Alt+Up does not step") << int(Qt::Key_Up) << int(Qt::AltModifier) << 5;
}

void TestParameterEntry::arrowKeysStepInTheProfileBox() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, profile);
  window_.typeInto(window_.profileBox(), QStringLiteral("5"));
  window_.nameBox()->setText(QStringLiteral("untouched"));
  QTest::keyClick(window_.profileBox(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(window_.profileBox()->text(), QString::number(profile));
  if (profile != 5) {
    verifyDerivedFromProfile(profile);
  } else {
    QCOMPARE(window_.nameBox()->text(), QStringLiteral("untouched"));
  }
}

void TestParameterEntry::wheelStepsOncePerEvent_data() {
  QTest::addColumn<bool>("overSpinner");
  QTest::addColumn<int>("delta");
  QTest::addColumn<int>("profile");  // from profile 5

  QTest::newRow("box, away from the user") << false << 120 << 6;
  QTest::newRow("box, towards the user") << false << -120 << 4;
  QTest::newRow("box, a large turn is one step") << false << 480 << 6;
  QTest::newRow("box, a small turn is one step") << false << -15 << 4;
  QTest::newRow("spinner, up") << true << 120 << 6;
  QTest::newRow("spinner, down") << true << -120 << 4;
}

void TestParameterEntry::wheelStepsOncePerEvent() {
  QFETCH(bool, overSpinner);
  QFETCH(int, delta);
  QFETCH(int, profile);
  window_.typeInto(window_.profileBox(), QStringLiteral("5"));
  QWidget *target = overSpinner ? static_cast<QWidget *>(spinner()) : window_.profileBox();
  const QPointF at(target->rect().center());
  QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
  verifyDerivedFromProfile(profile);
}

void TestParameterEntry::spinnerNeverTakesTheFocus() {
  window_.typeInto(window_.tsIdBox(), QStringLiteral("0"));
  clickArrow(Button::Up);
  QCoreApplication::processEvents();
  QCOMPARE(QApplication::focusWidget(), window_.tsIdBox());
  // The spinner derived a new TS ID; no exit check ran on the way.
  QCOMPARE(window_.tsIdBox()->text(), QStringLiteral("2211"));
  QCOMPARE(spinner()->focusPolicy(), Qt::NoFocus);
}

void TestParameterEntry::onlyDigitsAreTyped_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");

  QTest::newRow("profile: letters and signs") << "Eprofile"
                                              << "a-+4. x2"
                                              << "42";
  QTest::newRow("TS ID: punctuation and blank") << "ETSID"
                                                << "1 2,3.4"
                                                << "1234";
  QTest::newRow("Service ID: hex prefix refused") << "ServiceId"
                                                  << "$1F9"
                                                  << "19";
  QTest::newRow("Service ID: accented letter") << "ServiceId" << QString::fromUtf8("ñ7é") << "7";
  QTest::newRow("service name takes anything") << "SNAME"
                                               << "TV-1 +x."
                                               << "TV-1 +x.";
}

void TestParameterEntry::onlyDigitsAreTyped() {
  QFETCH(QString, name);
  QFETCH(QString, typed);
  QFETCH(QString, text);
  QLineEdit *edit = box(name);
  window_.selectAllIn(edit);
  QTest::keyClick(edit, Qt::Key_Delete);  // start empty
  WindowDriver::typeKeys(edit, typed);
  QCOMPARE(edit->text(), text);
}

void TestParameterEntry::enterIsDiscarded() {
  for (const char *name : {"Eprofile", "ETSID", "ServiceId"}) {
    QLineEdit *edit = box(QString::fromLatin1(name));
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    window_.selectAllIn(edit);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    QCOMPARE(returned.count(), 0);
  }
  // The service name box has no filter: Enter reaches it.
  QSignalSpy returned(window_.nameBox(), &QLineEdit::returnPressed);
  window_.selectAllIn(window_.nameBox());
  QTest::keyClick(window_.nameBox(), Qt::Key_Return);
  QCOMPARE(returned.count(), 1);
}

void TestParameterEntry::editingKeysAndClipboardWork() {
  QLineEdit *tsId = window_.tsIdBox();
  QLineEdit *serviceId = window_.serviceIdBox();
  window_.selectAllIn(tsId);
  tsId->end(false);
  QTest::keyClick(tsId, Qt::Key_Backspace);
  QCOMPARE(tsId->text(), QStringLiteral("221"));
  QTest::keyClick(tsId, Qt::Key_Home);
  QTest::keyClick(tsId, Qt::Key_Delete);
  QCOMPARE(tsId->text(), QStringLiteral("21"));

  QTest::keyClick(tsId, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(tsId->selectedText(), QStringLiteral("21"));
  QTest::keyClick(tsId, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("21"));

  window_.selectAllIn(serviceId);
  QTest::keyClick(serviceId, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(serviceId->text(), QStringLiteral("21"));
  QTest::keyClick(serviceId, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(serviceId, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(serviceId->text(), QString());
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("21"));
}

void TestParameterEntry::longPasteIsCutToTheBox_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("text");

  QTest::newRow("profile cut to 2") << "Eprofile"
                                    << "123456"
                                    << "12";
  QTest::newRow("TS ID cut to 4") << "ETSID"
                                  << "123456"
                                  << "1234";
  // A paste bypasses the key filter; the exit check judges it.
  QTest::newRow("pasted letters") << "ServiceId"
                                  << "ab12cd"
                                  << "ab12";
}

void TestParameterEntry::longPasteIsCutToTheBox() {
  QFETCH(QString, name);
  QFETCH(QString, pasted);
  QFETCH(QString, text);
  QApplication::clipboard()->setText(pasted);
  window_.selectAllIn(box(name));
  QTest::keyClick(box(name), Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(box(name)->text(), text);
}

void TestParameterEntry::exitChecks_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");      // as typed or pasted
  QTest::addColumn<QString>("repaired");  // after leaving the box
  QTest::addColumn<bool>("focusBack");

  QTest::newRow("TS ID 0") << "ETSID"
                           << "0"
                           << "1" << false;
  QTest::newRow("TS ID 00") << "ETSID"
                            << "00"
                            << "1" << false;
  QTest::newRow("TS ID 0000") << "ETSID"
                              << "0000"
                              << "1" << false;
  QTest::newRow("TS ID empty") << "ETSID"
                               << ""
                               << "1" << true;
  QTest::newRow("TS ID 07 kept") << "ETSID"
                                 << "07"
                                 << "07" << false;
  QTest::newRow("Service ID 0042 kept") << "ServiceId"
                                        << "0042"
                                        << "0042" << false;
  QTest::newRow("Service ID 0") << "ServiceId"
                                << "0"
                                << "1" << false;
  QTest::newRow("Service ID empty") << "ServiceId"
                                    << ""
                                    << "1" << true;
  QTest::newRow("Service ID pasted -5") << "ServiceId"
                                        << "-5"
                                        << "1" << false;
  QTest::newRow("Service ID pasted $1F kept") << "ServiceId"
                                              << "$1F"
                                              << "$1F" << false;
  QTest::newRow("Service ID pasted +7 kept") << "ServiceId"
                                             << "+7"
                                             << "+7" << false;
  QTest::newRow("Service ID pasted letters") << "ServiceId"
                                             << "ab12"
                                             << "1" << true;
  QTest::newRow("profile 0") << "Eprofile"
                             << "0"
                             << "1" << false;
  QTest::newRow("profile 00") << "Eprofile"
                              << "00"
                              << "1" << false;
  QTest::newRow("profile 07 kept") << "Eprofile"
                                   << "07"
                                   << "07" << false;
  QTest::newRow("profile pasted -5") << "Eprofile"
                                     << "-5"
                                     << "1" << false;
  QTest::newRow("profile empty") << "Eprofile"
                                 << ""
                                 << "1" << true;
  QTest::newRow("profile pasted x") << "Eprofile"
                                    << "x"
                                    << "1" << true;
}

void TestParameterEntry::exitChecks() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QString, repaired);
  QFETCH(bool, focusBack);
  QLineEdit *edit = box(name);
  window_.selectAllIn(edit);
  edit->setText(text);
  window_.pressTab();
  QCOMPARE(edit->text(), repaired);
  if (focusBack) {
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), repaired);
  } else {
    QVERIFY(QApplication::focusWidget() != edit);
  }
}

void TestParameterEntry::typedProfileIsNotAStepUntilTheSpinnerMoves() {
  QLineEdit *profile = window_.profileBox();
  window_.typeInto(profile, QStringLiteral("50"));
  window_.pressTab();
  QCOMPARE(profile->text(), QStringLiteral("50"));
  window_.selectAllIn(profile);
  QTest::keyClick(profile, Qt::Key_Backspace);
  QCOMPARE(profile->text(), QString());
  window_.pressTab();
  QCOMPARE(profile->text(), QStringLiteral("1"));
  QTRY_COMPARE(QApplication::focusWidget(), profile);
  QCOMPARE(profile->selectedText(), QStringLiteral("1"));
  QCOMPARE(window_.nameBox()->text(), QStringLiteral("TV ZEK 1"));
}

void TestParameterEntry::unreadableProfileFallsBackToTheLastStep() {
  clickArrow(Button::Up);
  clickArrow(Button::Up);
  QLineEdit *profile = window_.profileBox();
  window_.selectAllIn(profile);
  profile->setText(QStringLiteral("?"));
  window_.pressTab();
  QCOMPARE(profile->text(), QStringLiteral("3"));
  QTRY_COMPARE(QApplication::focusWidget(), profile);
}

void TestParameterEntry::savePressThatRepairsDoesNotSave_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("repaired");

  QTest::newRow("Service ID empty") << "ServiceId"
                                    << ""
                                    << "1";
  QTest::newRow("TS ID pasted letters") << "ETSID"
                                        << "ab"
                                        << "1";
  QTest::newRow("Service ID 0") << "ServiceId"
                                << "0"
                                << "1";
  QTest::newRow("profile empty") << "Eprofile"
                                 << ""
                                 << "1";
  QTest::newRow("profile pasted -5") << "Eprofile"
                                     << "-5"
                                     << "1";
}

void TestParameterEntry::savePressThatRepairsDoesNotSave() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QString, repaired);
  QLineEdit *edit = box(name);
  QPushButton *save = window_.saveButton();
  window_.selectAllIn(edit);
  edit->setText(text);
  // No answer given: a picker or message box would show for real, and be
  // reported as nobody expected it.
  QSignalSpy clicks(save, &QPushButton::clicked);
  window_.clickSave();
  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(window_.pickers().size(), 0);
  QCOMPARE(clicks.count(), 0);
  QCOMPARE(edit->text(), repaired);
  QTRY_COMPARE(QApplication::focusWidget(), edit);
  QCOMPARE(edit->selectedText(), repaired);
  QVERIFY(!save->isDown());

  // The next press saves.
  window_.cancelPicker();
  window_.clickSave();
  QCOMPARE(window_.pickers().size(), 1);
  QCOMPARE(clicks.count(), 1);
  QCOMPARE(window_.dialogMismatches(), QStringList());
}

void TestParameterEntry::savePressWithNothingToRepairSaves() {
  QLineEdit *serviceId = window_.serviceIdBox();
  window_.typeInto(serviceId, QStringLiteral("42"));
  window_.cancelPicker();
  window_.clickSave();
  QCOMPARE(window_.pickers().size(), 1);
  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(serviceId->text(), QStringLiteral("42"));
}

void TestParameterEntry::repairWhileTheLanguageListOpensSelectsTheText_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("repaired");
  QTest::addColumn<bool>("pick");  // pick the item with Enter, else close the list with Escape

  QTest::newRow("Service ID empty, list closed") << "ServiceId"
                                                 << ""
                                                 << "1" << false;
  QTest::newRow("TS ID empty, item picked") << "ETSID"
                                            << ""
                                            << "1" << true;
  QTest::newRow("profile pasted x, list closed") << "Eprofile"
                                                 << "x"
                                                 << "1" << false;
}

void TestParameterEntry::repairWhileTheLanguageListOpensSelectsTheText() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QString, repaired);
  QFETCH(bool, pick);
  QLineEdit *edit = box(name);
  window_.selectAllIn(edit);
  edit->setText(text);
  // A press on the language box's arrow moves the focus there and opens the list.
  QComboBox *language = window_.languageBox();
  QTest::mouseClick(language, Qt::LeftButton, Qt::NoModifier,
                    QPoint(language->width() - 6, language->height() / 2));
  QTRY_VERIFY(language->view()->isVisible());
  QTRY_COMPARE(QApplication::focusWidget(), edit);
  QCOMPARE(edit->text(), repaired);
  QCOMPARE(edit->selectedText(), repaired);

  QWidget *list = language->view();
  QTest::keyClick(list, pick ? Qt::Key_Return : Qt::Key_Escape);
  QTRY_VERIFY(!list->isVisible());
  QTRY_COMPARE(QApplication::focusWidget(), edit);
  QCOMPARE(edit->selectedText(), repaired);
}

QTEST_MAIN(TestParameterEntry)
#include "tst_parameter_entry.moc"
