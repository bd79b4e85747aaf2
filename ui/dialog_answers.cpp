#include "ui/dialog_answers.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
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

// Message boxes carry the program file's name, without folder and extension.
QString applicationTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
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

void DialogAnswers::tell(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                         const QString &informativeText) {
  QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, parent);
  box.setInformativeText(informativeText);
  exec(box);
}

bool DialogAnswers::ask(QWidget *parent, QMessageBox::Icon icon, const QString &text,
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
