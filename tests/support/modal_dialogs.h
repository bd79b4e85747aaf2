#pragma once

#include "ui/message_boxes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

// Drives the real modal dialogs a handler opens, the way KeePassXC's GUI
// tests do: each modal dialog shown while the code under test runs its own
// event loop is handed to the next queued action, as soon as that loop runs.
// A dialog nobody queued an action for is recorded as unexpected and
// rejected, so a test never hangs on it.
class ModalDialogs : public QObject {
  Q_OBJECT

 public:
  using Action = std::function<void(QWidget *)>;

  ModalDialogs();
  ~ModalDialogs() override;

  void expect(Action action) { queue_.append(std::move(action)); }
  int handled() const { return handled_; }
  bool allHandled() const { return queue_.isEmpty(); }
  QStringList unexpected() const { return unexpected_; }

  // What the user meets in the folder picker as it opens, recorded before
  // the action touches it: the picker is gone once it has closed.
  struct SeenPicker {
    QPointer<QFileDialog> dialog;  // null once the picker is destroyed
    QString objectName;
    QWidget *parent = nullptr;
    int fileMode = -1;
    bool dirsOnly = false;
    QString title;
    QString folder;           // the folder it lists
    QString typed;            // the text of its name box
    QStringList wouldChoose;  // what Choose would give as it stands
    bool wasPicker = false;
  };
  // Presses Cancel; `seen`, when given, records the picker as it opened.
  static Action cancelFolderPicker(SeenPicker *seen = nullptr);
  // The ways a user closes the picker after typing into its name box.
  enum class Closing {
    Choose,              // clicks Choose
    ReturnWithListOpen,  // presses Return while the completion list is open
    Cancel,              // clicks Cancel
    EscapeWithListOpen,  // Escape closes the list, a second one the picker
  };
  // Types `typed` key by key into the picker as it opened, then closes it
  // `how`. For the ways "WithListOpen" the typed text must be the start of
  // folder names there, so that the completion list opens; Return takes the
  // typed text as it stands, not an item of the list.
  static Action closeFolderPicker(Closing how, const QString &typed, SeenPicker *seen = nullptr);
  // Types the folder's path into the picker and clicks Choose.
  static Action chooseFolder(const QString &path, SeenPicker *seen = nullptr) {
    return closeFolderPicker(Closing::Choose, path, seen);
  }

  // What the user meets in a message box: the same record the window keeps
  // of a box it answered ahead, so that a test reads both alike.
  using SeenMessage = kestran::MessageBoxes::Shown;
  // Records the message box, then clicks `button`.
  static Action answerMessage(QMessageBox::StandardButton button, SeenMessage *seen);
  // Records the message box, then presses `key` on it (Escape, Return...).
  static Action pressOnMessage(Qt::Key key, SeenMessage *seen);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void handle(QWidget *dialog);

  QList<Action> queue_;
  QList<QPointer<QWidget>> showing_;  // dialogs shown and not yet handed over
  int handled_ = 0;
  QStringList unexpected_;
};
