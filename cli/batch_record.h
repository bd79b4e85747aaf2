#pragma once

#include "core/batch/batch_sets.h"
#include "platform/mount_facts.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace kestran::cli {

// The head-end's record of which stick holds which set: --record FILE gets
// one CSV line per stick the batch judged (time, set, values, note, label,
// serial, result), appended, so that the record of several batches grows in
// one file; a header line starts a new file.
class BatchRecord {
 public:
  // No record when `file` is empty.
  explicit BatchRecord(const std::filesystem::path &file);
  // Whether the record was asked for and cannot be written.
  bool failed() const { return asked_ && !out_; }
  // `result`: "saved", "saved, not ejected", "failed", "refused: ..." (the reason).
  void add(const BatchSet &set, const VolumeIdentity &stick, std::string_view result);

 private:
  bool asked_ = false;
  std::ofstream out_;
};

// One CSV field as a spreadsheet reads it back: quoted where it holds the
// separator, a quote or a line break; a text that a spreadsheet would take
// for a formula (=, +, -, @) is kept as text with a leading apostrophe, as
// a stick's label is outside text.
std::string csvField(std::string_view text);

}  // namespace kestran::cli
