/*
 * Walks a fixed list of sets with one index and keeps a parallel list of outcomes. saved and
 * failed each fill the slot at the index and step past it, so a failed set is not offered again in
 * the same run. setsNotSaved gathers what is left, and rerunProfiles turns that into options.
 */
#include "core/batch/batch_run.h"

#include <algorithm>

namespace kestran {

// The outcomes are sized from the member, since the parameter is already moved from; sets_ must
// stay declared before outcomes_.
BatchRun::BatchRun(std::vector<BatchSet> sets) : sets_(std::move(sets)), outcomes_(sets_.size()) {}

const BatchSet *BatchRun::nextSet() const { return next_ < sets_.size() ? &sets_[next_] : nullptr; }

const BatchSet *BatchRun::setHeldBy(const VolumeIdentity &stick) const {
  if (stick.serial.empty()) return nullptr;
  for (std::size_t i = 0; i < outcomes_.size(); ++i)
    if (outcomes_[i].result == SetOutcome::Result::Saved &&
        outcomes_[i].stick.serial == stick.serial)
      return &sets_[i];
  return nullptr;
}

void BatchRun::saved(const std::filesystem::path &root, const VolumeIdentity &stick, bool ejected) {
  // Once every set has its outcome, a further report is ignored.
  if (next_ >= sets_.size()) return;
  outcomes_[next_] = {SetOutcome::Result::Saved, root, stick, ejected};
  ++next_;
}

void BatchRun::failed(const std::filesystem::path &root, const VolumeIdentity &stick) {
  if (next_ >= sets_.size()) return;
  outcomes_[next_] = {SetOutcome::Result::Failed, root, stick, false};
  ++next_;
}

std::size_t BatchRun::savedCount() const {
  return static_cast<std::size_t>(std::count_if(
      outcomes_.begin(), outcomes_.end(),
      [](const SetOutcome &outcome) { return outcome.result == SetOutcome::Result::Saved; }));
}

std::vector<const BatchSet *> BatchRun::setsNotSaved() const {
  std::vector<const BatchSet *> sets;
  for (std::size_t i = 0; i < sets_.size(); ++i)
    if (outcomes_[i].result != SetOutcome::Result::Saved) sets.push_back(&sets_[i]);
  return sets;
}

std::string rerunProfiles(const std::vector<const BatchSet *> &sets) {
  std::string profiles;
  for (const BatchSet *set : sets) {
    // A plan row may override its profile's values, so one such set empties the whole result.
    if (set->profile == 0 || set->row != 0) return {};
    if (!profiles.empty()) profiles += ',';
    profiles += std::to_string(set->profile);
  }
  return profiles.empty() ? std::string() : "--profiles " + profiles;
}

bool batchWrites(const SavePlan &plan, bool yes) {
  return plan.verdict == SavePlan::Verdict::Go ||
         (yes && plan.asksOnly(PlanFinding::Kind::NotFat32));
}

}  // namespace kestran
