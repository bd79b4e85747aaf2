#pragma once

#include "core/batch/batch_run.h"
#include "core/stick/stick_words.h"

#include <filesystem>
#include <string>

namespace kestran {

// What a batch says as it goes, each a sentence for the technician (both
// programs' Words: English, %1... its values, marked for the translators).
namespace batch_words {

// A stick that was in before the batch began, which it never takes.
Words alreadyIn(const std::filesystem::path &root);
// "Insert a stick for set 1 of 8: TV ZEK 1 · SID 1 · TS ID 2210 (Rack A, slot 3)"
Words insertFor(const BatchSet &set, std::size_t count);
// A stick that appeared: its name, serial and folder.
Words stickSeen(const std::filesystem::path &root, const VolumeIdentity &stick);
// A stick that already holds a set of this batch.
Words alreadyHolds(const BatchSet &set);
// After a plan's refusal or unanswered question: the stick must go and the
// set waits. `notFat32`: the question was the stick's format.
Words setWaits(const BatchSet &set, bool notFat32);
// The set is on the stick, read back and checked, and the stick ejected or
// not (the eject's own words then say why and what to do).
Words savedOn(const BatchSet &set, std::size_t count, const std::filesystem::path &root,
              const VolumeIdentity &stick, bool ejected);
// The set could not be saved on the stick (each file's failure said before).
Words failedOn(const BatchSet &set, std::size_t count, const std::filesystem::path &root,
               const VolumeIdentity &stick);
// The stick is out.
Words removed(const std::filesystem::path &root);
// The end: how many sets were saved.
Words summaryHead(const BatchRun &run);
// One set's line of the summary.
Words summaryLine(const BatchSet &set, const SetOutcome &outcome);
// The sets not saved and how to run them again; empty words when all were.
Words notSaved(const BatchRun &run);
// An end signal between sticks.
Words endedBy(const std::string &signal);

// The serial as shown: itself, or "unknown".
std::string serialText(const VolumeIdentity &stick);

}  // namespace batch_words
}  // namespace kestran
