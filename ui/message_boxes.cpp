#include "ui/message_boxes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>

namespace kestran {
namespace {

struct Answers {
  QList<QMessageBox::StandardButton> buttons;
  QList<MessageBoxes::Shown> shown;
};

Answers &answers() {
  static Answers given;
  return given;
}

// Message boxes carry the program file's name, without folder and extension.
QString applicationTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QMessageBox::StandardButton standardButton(const QMessageBox &box, QAbstractButton *button) {
  return button ? box.standardButton(button) : QMessageBox::NoButton;
}

}  // namespace

void MessageBoxes::tell(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                        const QString &informativeText) {
  QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, parent);
  box.setInformativeText(informativeText);
  exec(box);
}

bool MessageBoxes::ask(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                       const QString &informativeText, const QString &yesCaption,
                       const QString &noCaption) {
  QMessageBox box(icon, applicationTitle(), text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setInformativeText(informativeText);
  box.button(QMessageBox::Yes)->setText(yesCaption);
  box.button(QMessageBox::No)->setText(noCaption);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return exec(box) == QMessageBox::Yes;
}

void MessageBoxes::setNextAnswer(QMessageBox::StandardButton button) {
  answers().buttons.append(button);
}

int MessageBoxes::waiting() { return int(answers().buttons.size()); }

QList<MessageBoxes::Shown> MessageBoxes::answered() { return answers().shown; }

void MessageBoxes::reset() { answers() = Answers(); }

int MessageBoxes::exec(QMessageBox &box) {
  if (answers().buttons.isEmpty()) return box.exec();
  Shown shown{box.windowTitle(),
              box.text(),
              box.informativeText(),
              box.icon(),
              {},
              standardButton(box, box.defaultButton()),
              standardButton(box, box.escapeButton()),
              answers().buttons.takeFirst()};
  const QList<QAbstractButton *> buttons = box.buttons();
  for (const QAbstractButton *button : buttons) shown.buttonTexts << button->text();
  answers().shown.append(shown);
  return shown.answer;
}

}  // namespace kestran
