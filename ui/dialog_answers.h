#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;

namespace kestran {

// The window's message boxes, all built here, and the answers given ahead of
// time to the window's dialogs. While an answer waits, the window takes it in
// place of running the dialog, and keeps what that dialog would have shown;
// the tests of the window answer its dialogs this way. Nothing gives an
// answer in a normal run: every dialog then runs as usual.
class DialogAnswers {
 public:
  // What a message box answered ahead would have shown.
  struct Message {
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
  };
  // What a folder picker answered ahead would have shown.
  struct Picker {
    QString objectName;
    QString title;
    QString folder;  // the folder it opens on
    QString answer;  // the folder given, empty for Cancel
  };

  // The next folder picker gives `folder`; an empty one cancels it.
  static void setNextFolder(const QString &folder);
  // The next message box is answered with `button`.
  static void setNextAnswer(QMessageBox::StandardButton button);
  // How many answers still wait.
  static int waiting();
  // The dialogs answered ahead so far, oldest first.
  static QList<Message> messages();
  static QList<Picker> pickers();
  // Forgets the answers still waiting and the dialogs answered.
  static void reset();

  // The window's side. Every box carries the program file's name as its
  // title. A box that tells: one OK button.
  static void tell(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                   const QString &informativeText = {});
  // A question with two answers, captioned yesCaption and noCaption; No is
  // the safe answer, the default button and the Escape answer. True for yes.
  static bool ask(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                  const QString &informativeText, const QString &yesCaption,
                  const QString &noCaption);
  // The answer waiting for the picker, if any: the folder, empty for Cancel.
  static std::optional<QString> answerFor(const QFileDialog &picker);

 private:
  // The box's answer, from exec() unless one waits.
  static int exec(QMessageBox &box);
};

}  // namespace kestran
