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
// three files were written it is the technician's receipt, the three values
// saved and the stick by its name, whole on as many lines as they take (the
// root's full path in its tool tip and for a screen reader), and, where the
// system can eject that drive, an "Eject" link; pressing it (mouse, or
// Space or Enter once Tab has reached it right after Save) ejects and the
// strip tells whether the USB disk can be removed now, or why not. After a
// save that wrote nothing it says so. Messages wrap at blanks; only the
// start of a root's path, or a reason too long for the strip, is shortened,
// so the message's own words, the stick's name and the link always show
// whole.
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
  // its receipt, which names the values, the stick and, where the modulator
  // will not read the stick, its format.
  void showSaved(const SaveOutcome &outcome);
  // A value was changed since the last save ended: what the strip said of
  // that save goes, the receipt since the boxes no longer hold what it
  // names, "Nothing was saved." since it would stand beside values that were
  // never tried. Any other message (an eject's) stays.
  void clearLastSave();
  // A save that ended before its first byte: No to a question, a refusal,
  // another save.
  void showNothingSaved();
  // While a save to `root` runs: the stick is looked at before anything is
  // written; it is being saved; the stick has not answered for a while and
  // must stay in; the window closes once it ends.
  void showChecking(const std::filesystem::path &root);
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
  // The height the message shown now needs at `width`, for a receipt,
  // whose values and stick's name never give way and so may need more room
  // than neededHeight() keeps; 0 for the other messages, which fit.
  int heightNow(int width) const;
  // Tells the languages of the strip's messages apart (the message after a
  // save, in the language applied now).
  static QString languageKey();

 signals:
  // heightNow() changed: the window gives the strip the room it needs.
  void roomChanged();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  enum class State {
    Empty,
    Checking,
    Saving,
    NotAnswering,
    Closing,
    Saved,
    NothingSaved,
    Ejecting,
    Answered
  };
  struct Texts;
  static Texts textsNow();
  void startEject();
  void showRunning(State state, const std::filesystem::path &root);
  void runOffThread(std::function<void()> work, std::function<void()> done);
  void render();
  void showAnswer(const Texts &texts);
  // `text` with its %1 filled by `variable`, which alone gives way where
  // the strip is too small: a root's path (isPath) from its start, the
  // stick's name at its end staying whole; any other text at `elideMode`.
  void showText(const Texts &texts, const QString &text, const QString &variable,
                Qt::TextElideMode elideMode, bool ejectLink, bool isPath = false);
  // The receipt, every word of it whole.
  void showReceipt(const Texts &texts);
  void showMarkup(const QString &html, bool ejectLink, const QString &whole, const QString &toolTip,
                  const QString &description);
  QString linkMarkup(const Texts &texts) const;
  void showLink(bool shown);

  QPointer<QLabel> strip_;
  CanEject canEject_;
  Eject eject_;
  State state_ = State::Empty;
  std::filesystem::path root_;
  // State::Saved: the core's receipt.
  Words receipt_;
  int roomDrawn_ = 0;  // heightNow() when the strip last drew
  bool ejectable_ = false;
  bool linkShown_ = false;
  EjectOutcome outcome_;
  // Bumped by every new save or clear, so a late answer about an older save
  // is dropped.
  quint64 generation_ = 0;
  QList<QThread *> workers_;
};

}  // namespace kestran
