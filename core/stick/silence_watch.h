#pragma once

#include "core/stick/parameter_export.h"
#include "core/stick/stick_words.h"

#include <atomic>
#include <chrono>
#include <filesystem>

namespace kestran {

// When a stick that is being saved to counts as silent: no step of the save
// for SilentAfter, the wait for another save's lock not counted (that wait
// may last SaveLockWait and is no sign of a silent stick). The save's thread
// notes each step (hooks()); the program that waits asks from its own
// thread, as often as it likes. Both programs tell the technician the same
// thing at the same moment: silentWords().
class SilenceWatch {
 public:
  using Clock = std::chrono::steady_clock;
  // How long a stick may give no sign of progress before it is silent.
  static constexpr std::chrono::milliseconds SilentAfter{3000};

  // Starts a new save: the stick is not silent for SilentAfter from now.
  SilenceWatch() { restart(); }
  void restart();
  // A step of the save was reached (on the save's thread).
  void note(SaveStep step);
  // Hooks that note every step on this watch, which must outlive the save.
  SaveHooks hooks();
  // How long from `now` until the stick counts as silent; zero once it does.
  Clock::duration untilSilent(Clock::time_point now = Clock::now()) const;
  bool isSilent(Clock::time_point now = Clock::now()) const {
    return untilSilent(now) == Clock::duration::zero();
  }

  // "E:\ does not answer yet. Do not pull it out."
  static Words silentWords(const std::filesystem::path &root);

 private:
  // The last sign of life, in steady-clock ticks, and whether the save then
  // began to wait for the stick's lock.
  std::atomic<Clock::rep> lastSign_{0};
  std::atomic<bool> locking_{false};
};

}  // namespace kestran
