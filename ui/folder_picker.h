#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace kestran {

// The folder picker of Save (objectName SelectDirectoryDialog1), a picker of
// its own for every Save: one kept between saves would open on the last
// stick's folder, typed in and selected, for Return to write to that stick
// again; its side bar would keep the language it was built in; and Return
// while its completion list is open would hide it with the list still up
// over the window, taking the next click and keys. Not built at start-up
// either: a file dialog costs more to build than the rest of the window, and
// most runs never save. A test gives the next pickers' folders ahead
// (setNextDirectory): such a picker is built but not run, and what it would
// have shown is kept (answered()).
class FolderPicker {
 public:
  // What a picker answered ahead would have shown.
  struct Shown {
    QString objectName;
    QString title;
    QString folder;  // the folder it opens on
    QString answer;  // the folder given, empty for Cancel
  };

  // Runs the picker over `window`, titled `title`, opening where the drives
  // are listed; the folder chosen, empty when it was cancelled or the item
  // chosen has no path. The focus is then back on the control that had it.
  static QString choose(QWidget *window, const QString &title);

  // For tests: the next picker gives `folder`; an empty one cancels it.
  static void setNextDirectory(const QString &folder);
  // How many folders still wait.
  static int waiting();
  // The pickers answered ahead so far, oldest first.
  static QList<Shown> answered();
  // Forgets the folders still waiting and the pickers answered.
  static void reset();
};

}  // namespace kestran
