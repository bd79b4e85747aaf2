#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace kestran {

// The window's message boxes, all built here: a box that tells, with one OK
// button, and a question with two answers, No the safe one. Every box carries
// the program file's name as its title. A test answers the next boxes ahead
// (setNextAnswer): such a box is not run, and what it would have shown is
// kept (answered()). Nothing answers ahead in a normal run: every box then
// runs as usual.
class MessageBoxes {
 public:
  // What a box answered ahead would have shown.
  struct Shown {
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
  };

  static void tell(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                   const QString &informativeText = {});
  // A question with two answers, captioned yesCaption and noCaption; No is
  // the default button and the Escape answer. True for yes.
  static bool ask(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                  const QString &informativeText, const QString &yesCaption,
                  const QString &noCaption);

  // For tests: the next box is answered with `button`.
  static void setNextAnswer(QMessageBox::StandardButton button);
  // How many answers still wait.
  static int waiting();
  // The boxes answered ahead so far, oldest first.
  static QList<Shown> answered();
  // Forgets the answers still waiting and the boxes answered.
  static void reset();

 private:
  // The box's answer, from exec() unless one waits.
  static int exec(QMessageBox &box);
};

}  // namespace kestran
