#include "support/modal_dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

ModalDialogs::ModalDialogs() {
  timer_.setInterval(10);
  connect(&timer_, &QTimer::timeout, this, &ModalDialogs::poll);
  timer_.start();
}

void ModalDialogs::poll() {
  QPointer<QWidget> modal = QApplication::activeModalWidget();
  if (!modal || modal == current_ || !modal->isVisible() || acting_.contains(modal)) return;
  current_ = modal;
  // Handled from a call of its own: a timer does not fire again while its
  // own call runs, and a dialog that the action itself opens (an error box
  // of the picker) must be handled too, not wait for ever.
  QTimer::singleShot(0, this, [this, modal] {
    if (!modal) return;
    acting_.append(modal);
    handle(modal);
    acting_.removeAll(modal);
    acting_.removeAll(nullptr);
    // Closed now: the same dialog shown again by the next call of the
    // handler, with no event loop in between, is a new showing.
    if (!modal || !modal->isVisible()) current_ = nullptr;
  });
}

void ModalDialogs::handle(QWidget *modal) {
  if (queue_.isEmpty()) {
    unexpected_ << QString::fromLatin1(modal->metaObject()->className());
    if (auto *dialog = qobject_cast<QDialog *>(modal)) dialog->reject();
    return;
  }
  ++handled_;
  const Action action = queue_.takeFirst();
  action(modal);
  // An action that failed leaves its dialog open; close it so the test ends.
  if (QTest::currentTestFailed())
    if (auto *dialog = qobject_cast<QDialog *>(modal)) dialog->reject();
}

namespace {

QAbstractButton *DialogButton(QWidget *dialog, QDialogButtonBox::StandardButton which) {
  const auto boxes = dialog->findChildren<QDialogButtonBox *>();
  for (QDialogButtonBox *box : boxes)
    if (QAbstractButton *button = box->button(which)) return button;
  return nullptr;
}

void RecordPicker(QFileDialog *picker, ModalDialogs::SeenPicker *seen) {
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
  if (auto *list = picker->findChild<QAbstractItemView *>(QStringLiteral("listView")))
    for (const QModelIndex &row : list->selectionModel()->selectedRows())
      seen->selected << row.data().toString();
}

}  // namespace

ModalDialogs::Action ModalDialogs::chooseFolder(const QString &path, QString *title) {
  return [path, title](QWidget *modal) {
    auto *picker = qobject_cast<QFileDialog *>(modal);
    QVERIFY2(picker, "expected the folder picker");
    if (title) *title = picker->windowTitle();
    auto *nameEdit = picker->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameEdit);
    nameEdit->setText(path);
    QAbstractButton *choose = DialogButton(picker, QDialogButtonBox::Open);
    QVERIFY(choose);
    // The picker learns about a folder it has not listed yet from a thread
    // of its own; a busy machine may take a moment.
    QTRY_VERIFY(choose->isEnabled());
    QTest::mouseClick(choose, Qt::LeftButton);
  };
}

ModalDialogs::Action ModalDialogs::cancelFolderPicker(SeenPicker *seen) {
  return [seen](QWidget *modal) {
    auto *picker = qobject_cast<QFileDialog *>(modal);
    QVERIFY2(picker, "expected the folder picker");
    if (seen) RecordPicker(picker, seen);
    QAbstractButton *cancel = DialogButton(picker, QDialogButtonBox::Cancel);
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
  };
}

ModalDialogs::Action ModalDialogs::closeFolderPicker(Closing how, const QString &typed,
                                                     SeenPicker *seen) {
  return [how, typed, seen](QWidget *modal) {
    auto *picker = qobject_cast<QFileDialog *>(modal);
    QVERIFY2(picker, "expected the folder picker");
    if (seen) RecordPicker(picker, seen);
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
        QAbstractButton *button = DialogButton(
            picker, how == Closing::Choose ? QDialogButtonBox::Open : QDialogButtonBox::Cancel);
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

ModalDialogs::Action ModalDialogs::confirmStartFolder(QString *startFolder) {
  return [startFolder](QWidget *modal) {
    auto *picker = qobject_cast<QFileDialog *>(modal);
    QVERIFY2(picker, "expected the folder picker");
    *startFolder = picker->directory().absolutePath();
    chooseFolder(*startFolder)(modal);
  };
}

namespace {

// Records what the user sees of a message box; null when it is none.
QMessageBox *Record(QWidget *modal, ModalDialogs::SeenMessage *seen) {
  auto *box = qobject_cast<QMessageBox *>(modal);
  seen->wasMessageBox = box != nullptr;
  if (!box) return nullptr;
  seen->title = box->windowTitle();
  seen->text = box->text();
  seen->informativeText = box->informativeText();
  seen->icon = box->icon();
  const QList<QAbstractButton *> buttons = box->buttons();
  seen->buttons = buttons.size();
  for (QAbstractButton *button : buttons) seen->buttonTexts << button->text();
  seen->defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton()) : 0;
  seen->escapeButton = box->escapeButton() ? box->standardButton(box->escapeButton()) : 0;
  return box;
}

}  // namespace

ModalDialogs::Action ModalDialogs::answerMessage(int button, SeenMessage *seen) {
  return [button, seen](QWidget *modal) {
    QMessageBox *box = Record(modal, seen);
    QVERIFY2(box, "expected a message box");
    QAbstractButton *answer = box->button(QMessageBox::StandardButton(button));
    QVERIFY(answer);
    QTest::mouseClick(answer, Qt::LeftButton);
  };
}

ModalDialogs::Action ModalDialogs::acknowledgeMessage(SeenMessage *seen) {
  return answerMessage(QMessageBox::Ok, seen);
}

ModalDialogs::Action ModalDialogs::escapeMessage(SeenMessage *seen) {
  return [seen](QWidget *modal) {
    QMessageBox *box = Record(modal, seen);
    QVERIFY2(box, "expected a message box");
    QTest::keyClick(box, Qt::Key_Escape);
  };
}
