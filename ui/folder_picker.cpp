#include "ui/folder_picker.h"

#include "ui/drive_location.h"

#include <QFileDialog>

#include <memory>

namespace kestran {
namespace {

struct Answers {
  QList<QString> folders;
  QList<FolderPicker::Shown> shown;
};

Answers &answers() {
  static Answers given;
  return given;
}

QString run(QWidget *window, const QString &title) {
  // Its completion list goes with it when it is destroyed.
  const auto picker = std::make_unique<QFileDialog>(window);
  picker->setObjectName(QStringLiteral("SelectDirectoryDialog1"));
  picker->setFileMode(QFileDialog::Directory);
  picker->setOption(QFileDialog::ShowDirsOnly);
  picker->setWindowTitle(title);
  pointPickerAtDrives(*picker);
  QString chosen;
  if (!answers().folders.isEmpty()) {
    const FolderPicker::Shown shown{picker->objectName(), picker->windowTitle(),
                                    picker->directory().absolutePath(),
                                    answers().folders.takeFirst()};
    answers().shown.append(shown);
    chosen = shown.answer;
  } else if (picker->exec() == QDialog::Accepted) {
    const QStringList selected = picker->selectedFiles();
    if (!selected.isEmpty()) chosen = selected.first();
  }
  return chosen;
}

}  // namespace

QString FolderPicker::choose(QWidget *window, const QString &title) {
  QString chosen = run(window, title);
  // The picker was the active window. Not every system hands the activation
  // back when it closes (Qt's offscreen platform does not), and then no
  // control of the window would show the focus or get the keys; activated,
  // the window gives the focus back to the control that had it.
  window->activateWindow();
  return chosen;
}

void FolderPicker::setNextDirectory(const QString &folder) { answers().folders.append(folder); }

int FolderPicker::waiting() { return int(answers().folders.size()); }

QList<FolderPicker::Shown> FolderPicker::answered() { return answers().shown; }

void FolderPicker::reset() { answers() = Answers(); }

}  // namespace kestran
