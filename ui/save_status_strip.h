#pragma once

#include "core/stick/stick_words.h"
#include "platform/eject_outcome.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <functional>

class QLabel;
class QThread;

namespace kestran {

struct SaveOutcome;

// The status strip under the logo (StaticText1): after a save in which all
// three files were written it names the root they went to and, where the
// system can eject that drive, offers an "Eject" link; pressing it (mouse, or
// Space or Enter once Tab has reached it right after Save) ejects and the
// strip tells whether the USB disk can be removed now, or why not. Messages
// wrap at blanks; only a root or a reason too long for the strip is
// shortened, so the message's own words and the link always show whole.
// The system is asked off the window's thread, so a slow stick or a
// password prompt never freezes the window.
class SaveStatusStrip : public QObject {
  Q_OBJECT

 public:
  using CanEject = std::function<bool(const std::filesystem::path &)>;
  using Eject = std::function<EjectOutcome(const std::filesystem::path &)>;

  // Lives as long as `strip`, its parent.
  explicit SaveStatusStrip(QLabel *strip);
  ~SaveStatusStrip() override;

  void clear();
  // A save that wrote and checked all three files (SaveOutcome::saved()):
  // its words, which name the root and, where the modulator will not read
  // the stick, its format.
  void showSaved(const SaveOutcome &outcome);
  // A value was changed since: the line that said what was saved goes, since
  // the boxes no longer hold it. Any other message (an eject's) stays.
  void clearSaved();
  // While a save to `root` runs: it is being saved; the stick has not
  // answered for a while and must stay in; the window closes once it ends.
  void showSaving(const std::filesystem::path &root);
  void showNotAnswering(const std::filesystem::path &root);
  void showClosingAfterSave(const std::filesystem::path &root);
  // Re-renders in the language applied now (the application's translators).
  void retranslate();
  // Where the system's eject cannot run (tests); the eject library otherwise.
  void setDriveOperations(CanEject canEject, Eject eject);
  // True while the system is being asked (whether it can eject, or ejecting).
  bool isAsking() const { return !workers_.isEmpty(); }
  // The height the strip needs at `width` for the longest of its messages in
  // the language applied now, so that it never changes height with what it
  // says.
  int neededHeight(int width) const;
  // Whether the strip names a format the modulator does not read, a message
  // that may need more room than neededHeight() keeps; the height the
  // message shown now needs at `width` (0 for the others, which fit).
  bool namesFormat() const { return state_ == State::Saved && notRead_; }
  int heightNow(int width) const;
  // Tells the languages of the strip's messages apart (the message after a
  // save, in the language applied now).
  static QString languageKey();

 signals:
  // namesFormat() changed: the window gives the strip the room it needs.
  void roomChanged();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  enum class State { Empty, Saving, NotAnswering, Closing, Saved, Ejecting, Answered };
  struct Texts;
  static Texts textsNow();
  // The message after a save, %1 still to fill in with the root.
  QString savedText(const Texts &texts) const;

  void startEject();
  void showRunning(State state, const std::filesystem::path &root);
  void runOffThread(std::function<void()> work, std::function<void()> done);
  void render();
  void showAnswer(const Texts &texts);
  void showText(const Texts &texts, const QString &text, const QString &variable,
                Qt::TextElideMode elideMode, bool ejectLink);
  void showLink(bool shown);

  QPointer<QLabel> strip_;
  CanEject canEject_;
  Eject eject_;
  State state_ = State::Empty;
  std::filesystem::path root_;
  // State::Saved: the core's words for it, and whether they say that the
  // modulator may not read the stick's format.
  Words savedWords_;
  bool notRead_ = false;
  bool namedFormat_ = false;  // namesFormat() when the strip last drew
  bool ejectable_ = false;
  bool linkShown_ = false;
  EjectOutcome outcome_;
  // Bumped by every new save or clear, so a late answer about an older save
  // is dropped.
  quint64 generation_ = 0;
  QList<QThread *> workers_;
};

}  // namespace kestran
