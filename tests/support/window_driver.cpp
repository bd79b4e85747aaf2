#include "support/window_driver.h"

#include "support/stdout_capture.h"

#include "ui/main.h"
#include "ui/proportional_image.h"
#include "ui/save_status_strip.h"
#include "ui/updown_spinner.h"

#include <QtTest>
#include <QtWidgets>

using kestran::FolderPicker;
using kestran::MessageBoxes;

WindowDriver::~WindowDriver() { close(); }

bool WindowDriver::open() {
  close();
  dialogs_ = std::make_unique<ModalDialogs>();
  window_ = new TForm1;
  window_->show();
  return QTest::qWaitForWindowActive(window_);
}

void WindowDriver::close() {
  delete window_;
  window_ = nullptr;
  dialogs_.reset();
  MessageBoxes::reset();
  FolderPicker::reset();
}

QWidget *WindowDriver::find(const QString &name, const QMetaObject &type) const {
  QWidget *found = nullptr;
  if (window_) {
    const auto named = window_->findChildren<QWidget *>(name);
    for (QWidget *widget : named)
      if (type.cast(widget)) {
        found = widget;
        break;
      }
  }
  if (!found) qFatal("the window has no %s named %s", type.className(), qPrintable(name));
  return found;
}

QComboBox *WindowDriver::languageBox() const {
  return control<QComboBox>(QStringLiteral("Cbidioma"));
}

QLineEdit *WindowDriver::profileBox() const {
  return control<QLineEdit>(QStringLiteral("Eprofile"));
}

kestran::UpDownSpinner *WindowDriver::profileSpinner() const {
  return control<kestran::UpDownSpinner>(QStringLiteral("ProfileUpdown"));
}

QLineEdit *WindowDriver::nameBox() const { return control<QLineEdit>(QStringLiteral("SNAME")); }

QLineEdit *WindowDriver::tsIdBox() const { return control<QLineEdit>(QStringLiteral("ETSID")); }

QLineEdit *WindowDriver::serviceIdBox() const {
  return control<QLineEdit>(QStringLiteral("ServiceId"));
}

QPushButton *WindowDriver::saveButton() const {
  return control<QPushButton>(QStringLiteral("Bsave"));
}

QLabel *WindowDriver::strip() const { return control<QLabel>(QStringLiteral("StaticText1")); }

kestran::SaveStatusStrip *WindowDriver::saveStatus() const {
  // The strip's driver has no name of its own; the window has one.
  auto *status = window_ ? window_->findChild<kestran::SaveStatusStrip *>() : nullptr;
  if (!status) qFatal("the window has no save status strip");
  return status;
}

QPlainTextEdit *WindowDriver::englishMemo() const {
  return control<QPlainTextEdit>(QStringLiteral("MEMO_EN"));
}

QPlainTextEdit *WindowDriver::spanishMemo() const {
  return control<QPlainTextEdit>(QStringLiteral("MEMO_ES"));
}

kestran::ProportionalImage *WindowDriver::logo() const {
  return control<kestran::ProportionalImage>(QStringLiteral("Image1"));
}

void WindowDriver::selectAllIn(QLineEdit *box) {
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
}

void WindowDriver::typeInto(QLineEdit *box, const QString &text) {
  selectAllIn(box);
  typeKeys(box, text);
}

void WindowDriver::typeKeys(QWidget *target, const QString &text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar character = text[i];
    if (character.unicode() < 128) {
      QTest::keyClick(target, char(character.unicode()));
    } else {
      const qsizetype units = character.isHighSurrogate() ? 2 : 1;
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, units),
                          Qt::NoModifier);
      i += units - 1;
    }
  }
}

void WindowDriver::pressTab() {
  QWidget *focused = QApplication::focusWidget();
  QTest::keyClick(focused ? focused : window_, Qt::Key_Tab);
  QCoreApplication::processEvents();
}

void WindowDriver::clickSave() {
  if (!clickSaveUntilEnded()) QFAIL("the save did not end in time");
}

bool WindowDriver::clickSaveUntilEnded() {
  pressSave();
  // The save runs off the window's thread; its boxes are answered meanwhile.
  return QTest::qWaitFor([this] { return !window_->isSaving(); }, SaveWaitMs);
}

QByteArray WindowDriver::clickSavePrinting() {
  bool ended = false;
  QByteArray printed;
  {
    StdoutCapture output;
    ended = clickSaveUntilEnded();
    printed = output.text();
  }
  if (!ended) QTest::qFail("the save did not end in time", __FILE__, __LINE__);
  return printed;
}

void WindowDriver::pressSave() { QTest::mouseClick(saveButton(), Qt::LeftButton); }

void WindowDriver::chooseLanguage(int index) {
  QComboBox *box = languageBox();
  box->setFocus(Qt::TabFocusReason);
  if (index != box->currentIndex())
    QTest::keyClick(box, index > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
  QCOMPARE(box->currentIndex(), index);
}

QList<MessageBoxes::Shown> WindowDriver::messages() const { return MessageBoxes::answered(); }

QList<FolderPicker::Shown> WindowDriver::pickers() const { return FolderPicker::answered(); }

QStringList WindowDriver::dialogMismatches() const {
  QStringList mismatches;
  if (const int waiting = MessageBoxes::waiting() + FolderPicker::waiting())
    mismatches << QStringLiteral("%1 answer(s) not taken").arg(waiting);
  if (dialogs_) {
    if (!dialogs_->allHandled()) mismatches << QStringLiteral("a real dialog expected, not shown");
    for (const QString &dialog : dialogs_->unexpected())
      mismatches << QStringLiteral("a real %1 nobody expected").arg(dialog);
  }
  return mismatches;
}
