#pragma once

#include "core/batch/batch_sets.h"
#include "core/stick/save_plan.h"
#include "core/stick/stick_words.h"
#include "platform/mount_facts.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestran {

// A stick the batch sees has only just been mounted, and the system may not
// tell its format yet (a volume that answers a moment after its drive
// letter shows, a disk service still probing it). One whose format could
// not be checked is looked at once more after this long before its set
// waits for another stick.
constexpr std::chrono::milliseconds FormatSettles{1000};

// Whether a batch writes a stick it planned: a plan that says go, or, with
// --yes, one that asks only about the stick's format. A batch never writes to
// the system disk or to a folder that is no stick, whatever it is told: it
// waits for sticks, and anything else that shows is not one.
bool batchWrites(const SavePlan &plan, bool yes);

// What became of one set of a batch.
struct SetOutcome {
  enum class Result { NotDone, Saved, Failed };
  Result result = Result::NotDone;
  // The stick it went to (for Saved and Failed).
  std::filesystem::path root;
  VolumeIdentity stick;
  // Saved: whether the stick was ejected; a stick that was not is still
  // right, but the technician ejected it by hand.
  bool ejected = false;
};

// The batch's rules: the sets in order, each to exactly one stick, and no
// stick twice, known by its file system's serial. The front-end brings the
// sticks and carries out each save; this says which set a stick gets, keeps
// what became of each, and sums it up.
class BatchRun {
 public:
  explicit BatchRun(std::vector<BatchSet> sets);

  const std::vector<BatchSet> &sets() const { return sets_; }
  const std::vector<SetOutcome> &outcomes() const { return outcomes_; }

  // The set the next stick gets; null once every set had its stick.
  const BatchSet *nextSet() const;
  // The set of this batch the stick with `stick`'s serial already holds;
  // null when none, or when its serial is unknown (such a stick cannot be
  // told from another, so it is never refused for it).
  const BatchSet *setHeldBy(const VolumeIdentity &stick) const;

  // The next set was saved and checked on the stick; it now holds it.
  void saved(const std::filesystem::path &root, const VolumeIdentity &stick, bool ejected);
  // The next set could not be saved on the stick: it is counted as failed,
  // so that it can be run again, and the batch goes on with the one after.
  void failed(const std::filesystem::path &root, const VolumeIdentity &stick);

  std::size_t savedCount() const;
  bool allSaved() const { return savedCount() == sets_.size(); }
  // The sets not saved, failed or never done, in order.
  std::vector<const BatchSet *> setsNotSaved() const;

 private:
  std::vector<BatchSet> sets_;
  std::vector<SetOutcome> outcomes_;
  std::size_t next_ = 0;
};

// The options that run the sets not saved again: "--profiles 3,5" for sets
// of profiles, else empty (the plan's rows are named instead).
std::string rerunProfiles(const std::vector<const BatchSet *> &sets);

}  // namespace kestran
