#include "ui/dialog_answers.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QPushButton>

namespace kestran {

namespace {

struct Answers {
  QList<QString> folders;
  QList<QMessageBox::StandardButton> buttons;
  QList<DialogAnswers::Message> messages;
  QList<DialogAnswers::Picker> pickers;
};

Answers &answers() {
  static Answers given;
  return given;
}

QMessageBox::StandardButton standardButton(const QMessageBox &box, QAbstractButton *button) {
  return button ? box.standardButton(button) : QMessageBox::NoButton;
}

}  // namespace

void DialogAnswers::setNextFolder(const QString &folder) { answers().folders.append(folder); }

void DialogAnswers::setNextAnswer(QMessageBox::StandardButton button) {
  answers().buttons.append(button);
}

int DialogAnswers::waiting() { return int(answers().folders.size() + answers().buttons.size()); }

QList<DialogAnswers::Message> DialogAnswers::messages() { return answers().messages; }

QList<DialogAnswers::Picker> DialogAnswers::pickers() { return answers().pickers; }

void DialogAnswers::reset() { answers() = Answers(); }

int DialogAnswers::exec(QMessageBox &box) {
  if (answers().buttons.isEmpty()) return box.exec();
  Message shown{box.windowTitle(),
                box.text(),
                box.informativeText(),
                box.icon(),
                {},
                standardButton(box, box.defaultButton()),
                standardButton(box, box.escapeButton()),
                answers().buttons.takeFirst()};
  const QList<QAbstractButton *> buttons = box.buttons();
  for (const QAbstractButton *button : buttons) shown.buttonTexts << button->text();
  answers().messages.append(shown);
  return shown.answer;
}

std::optional<QString> DialogAnswers::answerFor(const QFileDialog &picker) {
  if (answers().folders.isEmpty()) return std::nullopt;
  const Picker shown{picker.objectName(), picker.windowTitle(), picker.directory().absolutePath(),
                     answers().folders.takeFirst()};
  answers().pickers.append(shown);
  return shown.answer;
}

}  // namespace kestran
