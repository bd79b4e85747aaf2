#include "support/modal_dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

ModalDialogs::ModalDialogs() { qApp->installEventFilter(this); }

ModalDialogs::~ModalDialogs() { qApp->removeEventFilter(this); }

bool ModalDialogs::eventFilter(QObject *watched, QEvent *event) {
  // A modal dialog is being shown; its own event loop is about to run.
  if (event->type() == QEvent::Show && !event->spontaneous()) {
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (dialog && dialog->isWindow() && dialog->isModal() && !showing_.contains(dialog)) {
      showing_.append(dialog);
      // Handed over from that loop, once the dialog is up: a dialog that the
      // action itself opens (an error box of the picker) is handled the same
      // way, from the loop of its own.
      QTimer::singleShot(0, this, [this, dialog = QPointer<QWidget>(dialog)] {
        showing_.removeAll(dialog);
        showing_.removeAll(nullptr);
        if (dialog && dialog->isVisible()) handle(dialog);
      });
    }
  }
  return QObject::eventFilter(watched, event);
}

void ModalDialogs::handle(QWidget *dialog) {
  if (queue_.isEmpty()) {
    unexpected_ << QString::fromLatin1(dialog->metaObject()->className());
    static_cast<QDialog *>(dialog)->reject();
    return;
  }
  ++handled_;
  const Action action = queue_.takeFirst();
  QPointer<QWidget> guard(dialog);
  action(dialog);
  // An action that failed leaves its dialog open; close it so the test ends.
  if (QTest::currentTestFailed() && guard && guard->isVisible())
    static_cast<QDialog *>(guard.data())->reject();
}

namespace {

// The dialog's button with this text, as the user reads it.
QAbstractButton *labelledButton(QWidget *dialog, const QString &text) {
  const auto buttons = dialog->findChildren<QAbstractButton *>();
  for (QAbstractButton *button : buttons)
    if (button->isVisible() && button->text() == text) return button;
  return nullptr;
}

void recordPicker(QFileDialog *picker, ModalDialogs::SeenPicker *seen) {
  seen->wasPicker = true;
  seen->dialog = picker;
  seen->objectName = picker->objectName();
  seen->parent = picker->parentWidget();
  seen->fileMode = picker->fileMode();
  seen->dirsOnly = picker->testOption(QFileDialog::ShowDirsOnly);
  seen->title = picker->windowTitle();
  seen->folder = picker->directory().absolutePath();
  if (auto *nameEdit = picker->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
    seen->typed = nameEdit->text();
  seen->wouldChoose = picker->selectedFiles();
}

}  // namespace

ModalDialogs::Action ModalDialogs::cancelFolderPicker(SeenPicker *seen) {
  return [seen](QWidget *modal) {
    auto *picker = qobject_cast<QFileDialog *>(modal);
    QVERIFY2(picker, "expected the folder picker");
    if (seen) recordPicker(picker, seen);
    QAbstractButton *cancel = labelledButton(picker, picker->labelText(QFileDialog::Reject));
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
  };
}

ModalDialogs::Action ModalDialogs::closeFolderPicker(Closing how, const QString &typed,
                                                     SeenPicker *seen) {
  return [how, typed, seen](QWidget *modal) {
    auto *picker = qobject_cast<QFileDialog *>(modal);
    QVERIFY2(picker, "expected the folder picker");
    if (seen) recordPicker(picker, seen);
    auto *nameEdit = picker->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameEdit);
    // Keys go to the picker's window as the system delivers them: Qt hands
    // them to the completion list while that is open.
    QWindow *window = picker->windowHandle();
    QVERIFY(window);
    QTRY_COMPARE(QApplication::focusWidget(), nameEdit);
    for (const QChar character : typed) QTest::keyClick(window, character.toLatin1());
    QCOMPARE(nameEdit->text(), typed);
    QWidget *list = nameEdit->completer() ? nameEdit->completer()->popup() : nullptr;
    QVERIFY(list);
    switch (how) {
      case Closing::Choose:
      case Closing::Cancel: {
        QAbstractButton *button = labelledButton(
            picker,
            picker->labelText(how == Closing::Choose ? QFileDialog::Accept : QFileDialog::Reject));
        QVERIFY(button);
        // The picker learns about a folder it has not listed yet from a
        // thread of its own; a busy machine may take a moment.
        QTRY_VERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        break;
      }
      case Closing::ReturnWithListOpen:
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(window, Qt::Key_Return);
        break;
      case Closing::EscapeWithListOpen:
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!list->isVisible());
        QVERIFY(picker->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    }
    QVERIFY2(!picker->isVisible(), "the picker stayed open");
  };
}

namespace {

// Records what the user sees of a message box; null when it is none.
QMessageBox *recordMessage(QWidget *modal, ModalDialogs::SeenMessage *seen) {
  auto *box = qobject_cast<QMessageBox *>(modal);
  if (!box) return nullptr;
  seen->title = box->windowTitle();
  seen->text = box->text();
  seen->informativeText = box->informativeText();
  seen->icon = box->icon();
  const QList<QAbstractButton *> buttons = box->buttons();
  for (QAbstractButton *button : buttons) seen->buttonTexts << button->text();
  if (box->defaultButton()) seen->defaultButton = box->standardButton(box->defaultButton());
  if (box->escapeButton()) seen->escapeButton = box->standardButton(box->escapeButton());
  return box;
}

}  // namespace

ModalDialogs::Action ModalDialogs::answerMessage(QMessageBox::StandardButton button,
                                                 SeenMessage *seen) {
  return [button, seen](QWidget *modal) {
    QMessageBox *box = recordMessage(modal, seen);
    QVERIFY2(box, "expected a message box");
    QAbstractButton *answer = box->button(button);
    QVERIFY(answer);
    seen->answer = button;
    QTest::mouseClick(answer, Qt::LeftButton);
  };
}

ModalDialogs::Action ModalDialogs::pressOnMessage(Qt::Key key, SeenMessage *seen) {
  return [key, seen](QWidget *modal) {
    QMessageBox *box = recordMessage(modal, seen);
    QVERIFY2(box, "expected a message box");
    // As the system delivers the key: to the box's window, which hands it
    // to the control that has the focus there.
    QWindow *window = box->windowHandle();
    QVERIFY(window);
    QTRY_VERIFY(box->isActiveWindow());
    QTest::keyClick(window, key);
    QVERIFY2(!box->isVisible(), "the message box stayed open");
    if (QAbstractButton *answer = box->clickedButton()) seen->answer = box->standardButton(answer);
  };
}
