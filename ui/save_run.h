#pragma once

#include "core/stick/parameter_export.h"
#include "core/stick/save_outcome.h"
#include "core/stick/save_plan.h"
#include "core/stick/silence_watch.h"
#include "ui/save_worker.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <memory>

namespace kestran {

// A save as the window runs it: the plan and the writing happen off the
// window's thread, so that a stick that stops answering never stops the
// window drawing or taking the user's clicks. Only one runs at a time. The
// window hears back on its own thread, through the signals.
class SaveRun : public QObject {
  Q_OBJECT

 public:
  explicit SaveRun(QObject *parent = nullptr);
  // A save still running is left to end on its own thread (see
  // anySaveRunning()); nothing is signalled any more.
  ~SaveRun() override;

  // Plans a save of `values` to the drive of `chosen`; planned() follows.
  void plan(const std::filesystem::path &chosen, const SaveValues &values);
  // Writes the files of a plan that said go, or asked and the user agreed;
  // ended() follows.
  void carryOut(std::shared_ptr<SavePlan> plan);
  // Whether the stick counts as silent (SilenceWatch).
  bool isSilent() const { return silent_; }

  // How often a silent stick is looked at again.
  static constexpr int SilentPollMs = 250;
  // Whether a save of any window is still on its thread: the program, told
  // to end, must not wait for a stick that never answers.
  static bool anySaveRunning();

 signals:
  void planned(std::shared_ptr<kestran::SavePlan> plan);
  // A silent stick gave a sign of life again: a file written or read back.
  void progressed();
  // No sign of life for SilenceWatch::SilentAfter.
  void silent();
  void ended(std::shared_ptr<kestran::SaveOutcome> outcome);

 private:
  struct Channel;
  void start();
  void stop();
  void lookForSigns();
  SaveHooks hooks() const;
  static void carryOutHere(const std::shared_ptr<Channel> &channel,
                           const std::shared_ptr<SavePlan> &plan, const SaveHooks &hooks);

  std::shared_ptr<Channel> channel_;
  SaveWorker worker_;
  QTimer silence_;
  // From plan() until planned(), and from carryOut() until ended().
  bool running_ = false;
  bool silent_ = false;
};

}  // namespace kestran
