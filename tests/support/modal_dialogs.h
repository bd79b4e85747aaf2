#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QFileDialog;
class QMessageBox;
class QWidget;

// Drives the modal dialogs a handler opens, the way KeePassXC's GUI tests do:
// each modal dialog that appears while the code under test runs its own event
// loop is handed to the next queued action. A dialog nobody queued an action
// for is recorded as unexpected and rejected, so a test never hangs on it.
class ModalDialogs : public QObject {
  Q_OBJECT

 public:
  using Action = std::function<void(QWidget *)>;

  ModalDialogs();

  void expect(Action action) { queue_.append(std::move(action)); }
  int handled() const { return handled_; }
  bool allHandled() const { return queue_.isEmpty(); }
  QStringList unexpected() const { return unexpected_; }

  // Ready-made actions.
  static Action chooseFolder(const QString &path, QString *title = nullptr);
  // What the user meets in the folder picker as it opens, recorded before
  // the action touches it: the picker is gone once it has closed.
  struct SeenPicker {
    QPointer<QFileDialog> dialog;  // null once the picker is destroyed
    QString objectName;
    QWidget *parent = nullptr;
    int fileMode = -1;
    bool dirsOnly = false;
    QString title;
    QString folder;         // the folder it lists
    QString typed;          // the text of its name box
    QStringList selected;   // the names selected in its list
    bool wasPicker = false;
  };
  // Presses Cancel; `seen`, when given, records the picker as it opened.
  static Action cancelFolderPicker(SeenPicker *seen = nullptr);
  // The ways a user closes the picker after typing into its name box.
  enum class Closing {
    Choose,                 // clicks Choose
    ReturnWithListOpen,     // presses Return while the completion list is open
    Cancel,                 // clicks Cancel
    EscapeWithListOpen,     // Escape closes the list, a second one the picker
  };
  // Types `typed` key by key into the picker as it opened, then closes it
  // `how`. For the ways "WithListOpen" the typed text must be the start of
  // folder names there, so that the completion list opens; Return takes the
  // typed text as it stands, not an item of the list.
  static Action closeFolderPicker(Closing how, const QString &typed, SeenPicker *seen = nullptr);
  // Confirms the folder the picker opened on, recording it.
  static Action confirmStartFolder(QString *startFolder);
  // Records the message box's text, icon and buttons, then presses OK.
  struct SeenMessage {
    QString title;
    QString text;
    QString informativeText;
    int icon = -1;
    int buttons = 0;
    QStringList buttonTexts;
    int defaultButton = 0;  // a QMessageBox::StandardButton, 0 for none
    int escapeButton = 0;
    bool wasMessageBox = false;
  };
  static Action acknowledgeMessage(SeenMessage *seen);
  // Records the message box, then clicks `button` (a QMessageBox::StandardButton).
  static Action answerMessage(int button, SeenMessage *seen);
  // Records the message box, then presses Escape on it.
  static Action escapeMessage(SeenMessage *seen);

 private:
  void poll();
  void handle(QWidget *modal);

  QTimer timer_;
  QList<Action> queue_;
  QPointer<QWidget> current_;
  QList<QPointer<QWidget>> acting_;  // dialogs whose action is running
  int handled_ = 0;
  QStringList unexpected_;
};
