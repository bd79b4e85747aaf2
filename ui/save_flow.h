#pragma once

#include "core/stick/save_plan.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace kestran {

class SaveRun;
class SaveStatusStrip;
struct SaveOutcome;

// One save of the window, from the folder the picker gave to its end, and
// the one place that knows a save's state: the plan (made off the window's
// thread by SaveRun), its questions, carrying it out, a close of the window
// during the save, and what the status strip says meanwhile and after. A plan
// that says go and one whose questions were answered Yes go on the same way.
// Only one save runs at a time.
class SaveFlow : public QObject {
  Q_OBJECT

 public:
  // `window`: the boxes' parent, closed once a close that waited for the save
  // may go on. `strip`: what says how the save goes. `valuesRefused`: the
  // window's own words for values it cannot save, in its language now.
  SaveFlow(QWidget *window, SaveStatusStrip *strip, std::function<QString()> valuesRefused);

  // Whatever the last save said is no longer news.
  void forgetLast();
  // Saves `values` to the drive of `chosen`; ended() follows, whatever
  // happens. Does nothing while a save runs.
  void start(const std::filesystem::path &chosen, const SaveValues &values);
  // From start() until the save has ended and said how.
  bool isRunning() const { return stage_ != Stage::Idle; }
  // The window is being closed: true when it may close now. During a save
  // the close is kept, and the window closes once the save has ended; a
  // stick that does not answer lets the technician close anyway, told what
  // that means.
  bool mayClose();

 signals:
  // The save ended, whatever its outcome, its boxes answered.
  void ended();

 private:
  enum class Stage {
    Idle,
    // The plan is being made off the window's thread.
    Planning,
    // Its questions are on the screen.
    Asking,
    // The files are being written and read back, off the window's thread.
    Writing,
  };

  void planned(const std::shared_ptr<SavePlan> &plan);
  void finished(const SaveOutcome &outcome);
  void end();
  // The strip while the save runs: the stick being looked at, being saved
  // (only once the files are written, never while a question is open), the
  // window closing once it ends, or a stick that does not answer.
  void showRunning();

  QWidget *window_;
  SaveStatusStrip *strip_;
  SaveRun *run_;
  std::function<QString()> valuesRefused_;
  Stage stage_ = Stage::Idle;
  // The folder chosen, then the root the plan holds.
  std::filesystem::path root_;
  // The plan being asked about or carried out; it holds the root.
  std::shared_ptr<SavePlan> plan_;
  // The window was closed during the save: it closes once the save ends.
  bool closeAfter_ = false;
};

}  // namespace kestran
