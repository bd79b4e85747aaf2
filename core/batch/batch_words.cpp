/*
 * Builds the batch's messages as Words: an English text marked for translation, plus the values
 * for its placeholders in the order %1, %2 and so on. The functions keep no state and do not steer
 * the batch; they word what BatchRun and the caller pass in. Where cases differ, a whole sentence
 * is chosen for each rather than glued from pieces, which lets each be translated on its own.
 */
#include "core/batch/batch_words.h"

#include "core/stick/save_outcome.h"
#include "core/text/translatable.h"

namespace kestran::batch_words {
namespace {

Words::Value number(std::size_t value) { return textValue(std::to_string(value)); }

// The number is the one given when the sets were built, so a set keeps it through prompts, results
// and summary.
Words::Value setNumber(const BatchSet &set) { return number(static_cast<std::size_t>(set.number)); }

std::string joined(const std::vector<std::string> &items) {
  std::string text;
  for (const std::string &item : items) {
    // The separator goes in before an item once there is text, so a single item gets none.
    if (!text.empty()) text += ", ";
    text += item;
  }
  return text;
}

}  // namespace

std::string serialText(const VolumeIdentity &stick) {
  // An empty serial is also what setHeldBy cannot match, so a stick shown as unknown is never
  // reported as holding a set.
  return stick.serial.empty() ? std::string(QT_TRANSLATE_NOOP("kestran::StickWords", "unknown"))
                              : stick.serial;
}

Words alreadyIn(const std::filesystem::path &root) {
  return {QT_TRANSLATE_NOOP("kestran::StickWords",
                            "%1 was in before the batch began, so it is not taken: take it out "
                            "and insert it again to use it."),
          {pathValue(root)}};
}

Words insertFor(const BatchSet &set, std::size_t count) {
  return {QT_TRANSLATE_NOOP("kestran::StickWords", "Insert a stick for set %1 of %2: %3"),
          {setNumber(set), number(count), textValue(setText(set))}};
}

Words stickSeen(const std::filesystem::path &root, const VolumeIdentity &stick) {
  return {QT_TRANSLATE_NOOP("kestran::StickWords", "Stick %1 (serial %2) at %3."),
          {stickNameValue(root, stick), textValue(serialText(stick)), pathValue(root)}};
}

Words alreadyHolds(const BatchSet &set) {
  return {QT_TRANSLATE_NOOP("kestran::StickWords",
                            "This stick already holds set %1 (%2): take it out."),
          {setNumber(set), textValue(set.values.serviceName)}};
}

Words setWaits(const BatchSet &set, bool notFat32) {
  // In both cases the set is still the next one, because BatchRun moves on only when saved or
  // failed is called.
  if (notFat32)
    return {QT_TRANSLATE_NOOP("kestran::StickWords",
                              "Nothing written: take it out and insert a FAT32 stick for set %1."),
            {setNumber(set)}};
  return {QT_TRANSLATE_NOOP("kestran::StickWords",
                            "Nothing written: take it out; set %1 waits for the next stick."),
          {setNumber(set)}};
}

Words savedOn(const BatchSet &set, std::size_t count, const std::filesystem::path &root,
              const VolumeIdentity &stick, bool ejected) {
  // Both texts use the same four placeholders in the same order, so one list of values serves
  // either; a change to one text has to keep that.
  return {
      ejected ? QT_TRANSLATE_NOOP("kestran::StickWords",
                                  "Set %1 of %2 saved and checked on %3 (serial %4), ejected: "
                                  "take it out.")
              : QT_TRANSLATE_NOOP("kestran::StickWords",
                                  "Set %1 of %2 saved and checked on %3 (serial %4), not "
                                  "ejected: eject it, then take it out."),
      {setNumber(set), number(count), stickNameValue(root, stick), textValue(serialText(stick))}};
}

Words failedOn(const BatchSet &set, std::size_t count, const std::filesystem::path &root,
               const VolumeIdentity &stick) {
  // The closing words match BatchRun::failed, which steps past the set instead of offering it
  // again.
  return {
      QT_TRANSLATE_NOOP("kestran::StickWords",
                        "Set %1 of %2 failed on %3 (serial %4): take it out; the batch goes "
                        "on with the next set."),
      {setNumber(set), number(count), stickNameValue(root, stick), textValue(serialText(stick))}};
}

Words removed(const std::filesystem::path &root) {
  return {QT_TRANSLATE_NOOP("kestran::StickWords", "%1 is gone."), {pathValue(root)}};
}

Words summaryHead(const BatchRun &run) {
  return {QT_TRANSLATE_NOOP("kestran::StickWords", "Batch: %1 of %2 sets saved and checked."),
          {number(run.savedCount()), number(run.sets().size())}};
}

// The outcome must be the one at the set's own position in BatchRun's list, since nothing here
// checks the pairing. Its root and stick are read only for Saved and Failed.
Words summaryLine(const BatchSet &set, const SetOutcome &outcome) {
  switch (outcome.result) {
    case SetOutcome::Result::Saved:
      return {outcome.ejected
                  ? QT_TRANSLATE_NOOP("kestran::StickWords",
                                      "Set %1: %2, saved and checked on %3 (serial %4).")
                  : QT_TRANSLATE_NOOP("kestran::StickWords",
                                      "Set %1: %2, saved and checked on %3 (serial %4), "
                                      "not ejected."),
              {setNumber(set), textValue(setText(set)), stickNameValue(outcome.root, outcome.stick),
               textValue(serialText(outcome.stick))}};
    case SetOutcome::Result::Failed:
      return {QT_TRANSLATE_NOOP("kestran::StickWords", "Set %1: %2, FAILED on %3 (serial %4)."),
              {setNumber(set), textValue(setText(set)), stickNameValue(outcome.root, outcome.stick),
               textValue(serialText(outcome.stick))}};
    case SetOutcome::Result::NotDone:
      // Leaves the switch for the text below, which names no stick because none was recorded.
      break;
  }
  return {QT_TRANSLATE_NOOP("kestran::StickWords", "Set %1: %2, not done."),
          {setNumber(set), textValue(setText(set))}};
}

Words notSaved(const BatchRun &run) {
  const std::vector<const BatchSet *> sets = run.setsNotSaved();
  if (sets.empty()) return {};
  std::vector<std::string> numbers;
  std::vector<std::string> rows;
  for (const BatchSet *set : sets) {
    numbers.push_back(std::to_string(set->number));
    if (set->row != 0) rows.push_back(std::to_string(set->row));
  }
  // Set numbers and profiles can differ: for the list 3-5 with only its second set saved, the text
  // names sets 1, 3 and the options are --profiles 3,5.
  if (const std::string options = rerunProfiles(sets); !options.empty())
    return {QT_TRANSLATE_NOOP("kestran::StickWords", "Not saved: set %1. To run them again: %2"),
            {textValue(joined(numbers)), textValue(options)}};
  // Sets of a plan end up here because each carries a row, which makes rerunProfiles return
  // nothing. With the header in row 1 and sets in rows 2 to 4, a failure of the first alone gives
  // set 1, row 2.
  return {QT_TRANSLATE_NOOP("kestran::StickWords",
                            "Not saved: set %1 (the plan's row %2); run those rows again."),
          {textValue(joined(numbers)), textValue(joined(rows))}};
}

Words endedBy(const std::string &signal) {
  return {
      QT_TRANSLATE_NOOP("kestran::StickWords", "%1 received between sticks: the batch ends here."),
      {textValue(signal)}};
}

}  // namespace kestran::batch_words
