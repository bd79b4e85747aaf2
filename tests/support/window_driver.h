#pragma once

#include "support/modal_dialogs.h"
#include "ui/folder_picker.h"
#include "ui/message_boxes.h"

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TForm1;
namespace kestran {
class ProportionalImage;
class SaveStatusStrip;
class UpDownSpinner;
}  // namespace kestran

// The editor's window as a test drives it: opened for real and waited for,
// its controls by their names, the keys and clicks of a user, and its
// dialogs answered. Most tests answer the dialogs through the window's own
// MessageBoxes and FolderPicker; a test that drives the real picker or message box queues
// actions on dialogs() instead. A real dialog that nobody expected is
// rejected and reported by dialogMismatches().
class WindowDriver {
 public:
  WindowDriver() = default;
  ~WindowDriver();
  WindowDriver(const WindowDriver &) = delete;
  WindowDriver &operator=(const WindowDriver &) = delete;

  // Opens a new window and waits until it is the active one; false when it
  // did not get there. Answers left from before are forgotten.
  [[nodiscard]] bool open();
  // Closes the window, forgetting the answers that were not taken.
  void close();
  TForm1 *window() const { return window_; }

  // The control with this objectName; the test stops, naming it, when the
  // window has no such control of that type.
  template <typename T>
  T *control(const QString &name) const {
    return static_cast<T *>(find(name, T::staticMetaObject));
  }
  QComboBox *languageBox() const;
  QLineEdit *profileBox() const;
  kestran::UpDownSpinner *profileSpinner() const;
  QLineEdit *nameBox() const;
  QLineEdit *tsIdBox() const;
  QLineEdit *serviceIdBox() const;
  QPushButton *saveButton() const;
  QLabel *strip() const;
  kestran::SaveStatusStrip *saveStatus() const;
  QPlainTextEdit *englishMemo() const;
  QPlainTextEdit *spanishMemo() const;
  kestran::ProportionalImage *logo() const;

  // As a user does it. Clicks into the box and selects all of its text
  // with Ctrl+A.
  void selectAllIn(QLineEdit *box);
  // Types over the box's whole text, one key press per character.
  void typeInto(QLineEdit *box, const QString &text);
  // Types into `target` one key press per character; a character no key
  // of QTest's tables has comes as the text of a key event, as a keyboard
  // layout or an input method sends it.
  static void typeKeys(QWidget *target, const QString &text);
  // Presses Tab on the control that has the focus, and lets a repair that
  // leaving a box makes take the focus back.
  void pressTab();
  // Clicks Save with the mouse and waits until the save it started has
  // ended and its boxes were answered (the test fails after SaveWaitMs).
  void clickSave();
  static constexpr int SaveWaitMs = 30000;
  // The same without failing the test: false when the save did not end in
  // time. For a test that captures standard output meanwhile, where the
  // line of a failure would be captured too; it reports once it stops.
  [[nodiscard]] bool clickSaveUntilEnded();
  // Clicks Save as clickSave() does and returns what the save printed on
  // standard output. Only the save's own output is captured: QtTest's line
  // for a failed check, which goes there too, always reaches the log.
  QByteArray clickSavePrinting();
  // Clicks Save with the mouse, and goes on while the save runs.
  void pressSave();
  // Selects the language at `index` (0 English, 1 Spanish) with the arrow
  // keys in the language box.
  void chooseLanguage(int index);

  // Answers for the next dialogs, taken by the window in their place.
  void answerPicker(const QString &folder) { kestran::FolderPicker::setNextDirectory(folder); }
  void cancelPicker() { kestran::FolderPicker::setNextDirectory(QString()); }
  void answerMessage(QMessageBox::StandardButton button = QMessageBox::Ok) {
    kestran::MessageBoxes::setNextAnswer(button);
  }
  // What the dialogs answered so would have shown, oldest first.
  QList<kestran::MessageBoxes::Shown> messages() const;
  QList<kestran::FolderPicker::Shown> pickers() const;

  // The real dialogs, for a test that drives them itself.
  ModalDialogs &dialogs() const { return *dialogs_; }
  // Whatever did not go as the test said: answers not taken, actions on
  // real dialogs not run, real dialogs nobody expected.
  QStringList dialogMismatches() const;

 private:
  QWidget *find(const QString &name, const QMetaObject &type) const;

  TForm1 *window_ = nullptr;
  std::unique_ptr<ModalDialogs> dialogs_;
};
