#pragma once

#include "core/stick/save_plan.h"
#include "core/stick/stick_words.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestran {

// One modulator's set: what one stick of the batch receives.
struct BatchSet {
  int number = 0;  // 1 for the first set
  SaveValues values;
  // The technician's own words for the modulator ("Rack A, slot 3").
  std::string note;
  int profile = 0;  // the profile the values come from; 0 when a plan row gave all three
  int row = 0;      // the plan's row (the header is row 1); 0 for a list of profiles
};

// Why the sets cannot be used: `where` names the plan's row and column (empty
// words for the list or the file as a whole), `fact` what is wrong there.
struct BatchRefusal {
  Words where;
  Words fact;
};

struct BatchSets {
  std::vector<BatchSet> sets;
  // Every refusal found; when any, the batch touches no stick.
  std::vector<BatchRefusal> refusals;
};

// The sets of a list of profiles: numbers and ranges, "1-8" or "1-4,7,9-12",
// each from 1 to 99 and each once. Blanks around the items are allowed.
BatchSets setsFromProfiles(std::string_view list);

// The sets of a plan read from a spreadsheet's CSV file (`bytes`, shown as
// `file`): a header row with a column "profile", or the columns "name", "sid"
// and "tsid" (a profile's values are overridden by those filled in), and an
// optional "note"; other columns are the technician's own and left alone.
// Every row is checked by the rules a single write follows (checkSaveValues)
// and no two rows may hold the same set.
BatchSets setsFromPlan(std::string_view bytes, const std::filesystem::path &file);

// The set as the technician reads it and writes it on the stick's tag:
// "TV ZEK 1 · SID 1 · TS ID 2210", and " (Rack A, slot 3)" after it where it
// has a note. The modulator's own names for the values, the same in every
// language.
std::string setText(const BatchSet &set);

}  // namespace kestran
