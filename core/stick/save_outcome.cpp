/*
 * Turns the raw report of a save into an outcome with a kind to branch on and sentences to show.
 * describeSave settles the kind, the root and the format first, because sayWhatHappened and
 * writeReceipt build their words from them. When the save got as far as the files, fileOutcome
 * makes one entry per parameter file. Sentences stay as source text with numbered places beside a
 * list of values, so each list must follow the order of the numbers.
 */
#include "core/stick/save_outcome.h"

#include "core/stick/io_error.h"
#include "core/text/translatable.h"

#include <algorithm>

namespace kestran {
namespace {

// The pointer leads into report.failures, so it holds only while that list lives unchanged. Null
// means no failure was reported for the name, which fileOutcome takes as written and checked.
const FailedFile *failureOf(const SaveReport &report, std::string_view name) {
  const auto found =
      std::find_if(report.failures.begin(), report.failures.end(),
                   [&](const FailedFile &failure) { return failure.fileName == name; });
  return found == report.failures.end() ? nullptr : &*found;
}

// For a written file, ReadBackDiffers means the read worked but gave other bytes; any other number
// means the reading itself failed.
FileOutcome::Kind kindOf(const FailedFile &failure) {
  if (!failure.written) return FileOutcome::Kind::NotWritten;
  return failure.errorNumber == io_error::ReadBackDiffers ? FileOutcome::Kind::ReadsBackDifferent
                                                          : FileOutcome::Kind::NotReadBack;
}

// The sentence for Checked has only %1, the file name. The others also need %2, the reason, and
// %3, the error number.
const char *fileSentence(FileOutcome::Kind kind) {
  switch (kind) {
    case FileOutcome::Kind::Checked:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "%1: written and checked.");
    case FileOutcome::Kind::NotReadBack:
      // On the stick, unchecked: the technician must know it was written.
      return QT_TRANSLATE_NOOP("kestran::StickWords",
                               "%1: written, but it could not be read back: %2 (error %3)");
    case FileOutcome::Kind::ReadsBackDifferent:
      return QT_TRANSLATE_NOOP("kestran::StickWords",
                               "%1: written, but it did not read back as written: %2 (error %3)");
    case FileOutcome::Kind::NotWritten:
      break;
  }
  return QT_TRANSLATE_NOOP("kestran::StickWords", "%1: not written: %2 (error %3)");
}

// What a file that was not written holds now; null when nothing says.
const char *holdsSentence(FileHolds holds, PutBack putBack) {
  // A put-back that went through outranks what was found in the file: PartOfNew with Done gives
  // "Its old bytes were put back." NotTried and Failed settle nothing about the content, so
  // `holds` decides.
  switch (putBack) {
    case PutBack::Done:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "Its old bytes were put back.");
    case PutBack::Unconfirmed:
      return QT_TRANSLATE_NOOP("kestran::StickWords",
                               "Its old bytes were put back, but the stick reported a fault "
                               "while they were written.");
    case PutBack::NotTried:
    case PutBack::Failed:
      break;
  }
  switch (holds) {
    case FileHolds::NotTold:
    // Not written, and none was there: "not written" says it all.
    case FileHolds::NoFile:
      // Null makes fileOutcome use the short sentence of name, reason and number.
      return nullptr;
    case FileHolds::OldBytes:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "It still holds its old bytes.");
    case FileHolds::Empty:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "It is now empty.");
    case FileHolds::PartOfNew:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "It now holds only part of the new bytes.");
    case FileHolds::NewBytes:
      return QT_TRANSLATE_NOOP("kestran::StickWords",
                               "It reads back as the new bytes, but the stick reported a fault.");
    case FileHolds::OtherBytes:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "It now holds other bytes.");
    case FileHolds::Unreadable:
      break;
  }
  return QT_TRANSLATE_NOOP("kestran::StickWords", "What it holds now could not be read.");
}

// Without a failure the defaults of FileOutcome (Checked, error 0, empty reason) already fit, so
// only the name and the words are set.
FileOutcome fileOutcome(std::string_view name, const FailedFile *failure) {
  FileOutcome file;
  file.fileName = std::string(name);
  if (!failure) {
    file.words = {fileSentence(FileOutcome::Kind::Checked), {textValue(file.fileName)}};
    return file;
  }
  file.kind = kindOf(*failure);
  file.errorNumber = failure->errorNumber;
  // Once the file was cut the number no longer tells why (a failed hand-over
  // is "Disk Full" whatever the reason): what the system said does.
  const char *reason = failure->changed ? plainWriteFailureWords(failure->reason)
                                        : plainErrorWords(failure->errorNumber);
  file.reason = {reason, {}};
  const std::string number = std::to_string(failure->errorNumber);
  // A written file gets no such words, as its own sentence tells what is on the stick. Its `holds`
  // and `putBack` keep their defaults too, whatever the failure says.
  const char *holds = file.written() ? nullptr : holdsSentence(failure->holds, failure->putBack);
  if (!file.written()) {
    file.holds = failure->holds;
    file.putBack = failure->putBack;
  }
  // holdsSentence says nothing of a failed put-back, so a sentence of its own is added here. That
  // makes five values, and the error number moves from %4 to %5.
  if (holds && failure->putBack == PutBack::Failed) {
    file.words = {QT_TRANSLATE_NOOP("kestran::StickWords", "%1: not written: %2 %3 %4 (error %5)"),
                  {textValue(file.fileName), sentenceValue(reason), sentenceValue(holds),
                   sentenceValue(QT_TRANSLATE_NOOP("kestran::StickWords",
                                                   "Its old bytes could not be put back.")),
                   textValue(number)}};
  } else if (holds) {
    file.words = {
        QT_TRANSLATE_NOOP("kestran::StickWords", "%1: not written: %2 %3 (error %4)"),
        {textValue(file.fileName), sentenceValue(reason), sentenceValue(holds), textValue(number)}};
  } else {
    // Serves the written kinds and files about whose content there is nothing to say: SID.txt with
    // NoFile and error 101 reads "SID.txt: not written: The stick is full. (error 101)".
    file.words = {fileSentence(file.kind),
                  {textValue(file.fileName), sentenceValue(reason), textValue(number)}};
  }
  return file;
}

// The switch has no default, so a new kind needs its own case here; without one, fact and advice
// would stay empty.
void sayWhatHappened(SaveOutcome &outcome) {
  const auto say = [&](const char *fact, std::vector<Words::Value> values, const char *advice) {
    outcome.fact = {fact, std::move(values)};
    outcome.advice = {advice, {}};
  };
  switch (outcome.kind) {
    case SaveOutcome::Kind::Saved:
      return say(QT_TRANSLATE_NOOP("kestran::StickWords", "Saved and checked: %1"),
                 {pathValue(outcome.root)}, "");
    case SaveOutcome::Kind::SavedNotRead:
      return say(QT_TRANSLATE_NOOP("kestran::StickWords",
                                   "Saved and checked: %1 (%2: the modulator will not read it)"),
                 {pathValue(outcome.root), textValue(outcome.format)}, "");
    case SaveOutcome::Kind::SavedNotChecked:
      return say(QT_TRANSLATE_NOOP("kestran::StickWords",
                                   "Saved and checked: %1 (its format could not be checked: the "
                                   "modulator reads only FAT32)"),
                 {pathValue(outcome.root)}, "");
    case SaveOutcome::Kind::FilesFailed:
      return say(
          QT_TRANSLATE_NOOP("kestran::StickWords", "These parameter files could not be saved:"), {},
          QT_TRANSLATE_NOOP("kestran::StickWords",
                            "The USB disk is not ready for the modulator. Check the disk "
                            "and save again."));
    case SaveOutcome::Kind::Refused:
      // Each refusal says what was found and what to do.
      return say("", {}, "");
    case SaveOutcome::Kind::AnotherSave:
      return say(QT_TRANSLATE_NOOP("kestran::StickWords", "Another save to %1 is still running."),
                 {pathValue(outcome.root)},
                 QT_TRANSLATE_NOOP("kestran::StickWords", "Wait for it to end, then save again."));
    case SaveOutcome::Kind::NotLocked:
      return say(QT_TRANSLATE_NOOP("kestran::StickWords",
                                   "%1 could not be locked against another save at the same time."),
                 {pathValue(outcome.root)},
                 QT_TRANSLATE_NOOP("kestran::StickWords",
                                   "Check that the USB disk can be read, then save again."));
  }
}

// The service name as the modulator shows it: the file's bytes without the
// blanks that fill them up to 11.
Words::Value savedNameValue(const std::string &fileBytes) {
  // Searches from the end, so blanks inside the name stay: "TV ZEK 5" with three blanks after it
  // has its last other character at index 7, and 8 bytes are kept. For an empty or all-blank name
  // the result is npos, which must be caught because npos + 1 wraps to 0.
  const std::size_t end = fileBytes.find_last_not_of(' ');
  if (end == std::string::npos)
    return sentenceValue(QT_TRANSLATE_NOOP("kestran::StickWords", "no service name"));
  return textValue(fileBytes.substr(0, end + 1));
}

// Failed files leave the receipt empty, and a save that tried nothing returns early as well, so
// `set` is read only for a saved set.
void writeReceipt(SaveOutcome &outcome, const SavedSet &set) {
  if (outcome.nothingTried()) {
    outcome.receipt = nothingSavedWords();
    return;
  }
  if (!outcome.saved()) return;
  // Contents 0, 1 and 2 are the service name, the Service ID and the TS ID. All three sentences
  // below share these four values, so their places %1 to %4 must stay alike.
  std::vector<Words::Value> values{savedNameValue(set.contents[0]), textValue(set.contents[1]),
                                   textValue(set.contents[2]),
                                   stickNameValue(outcome.root, set.volume)};
  const char *sentence =
      QT_TRANSLATE_NOOP("kestran::StickWords", "Saved and checked: %1 · SID %2 · TS ID %3 on %4");
  if (outcome.kind == SaveOutcome::Kind::SavedNotRead) {
    sentence = QT_TRANSLATE_NOOP(
        "kestran::StickWords",
        "Saved and checked: %1 · SID %2 · TS ID %3 on %4 (%5: the modulator will not read it)");
    // Only this sentence has a %5, so the format is added at the end of the list just for it.
    values.push_back(textValue(outcome.format));
  } else if (outcome.kind == SaveOutcome::Kind::SavedNotChecked) {
    sentence = QT_TRANSLATE_NOOP("kestran::StickWords",
                                 "Saved and checked: %1 · SID %2 · TS ID %3 on %4 (its format "
                                 "could not be checked: the modulator reads only FAT32)");
  }
  outcome.receipt = {sentence, std::move(values)};
}

}  // namespace

Words nothingSavedWords() {
  return {QT_TRANSLATE_NOOP("kestran::StickWords", "Nothing was saved."), {}};
}

Words::Value stickNameValue(const std::filesystem::path &root, const VolumeIdentity &volume) {
  if (!volume.label.empty()) return textValue(volume.label);
  // "/media/tech/STICK/" names its last part after the separator.
  const std::filesystem::path folder =
      root.has_filename() ? root : root.lexically_normal().parent_path();
  // A bare root such as "/" or "E:\" has no relative part, even after the step to the parent path,
  // and is therefore shown whole.
  if (folder.has_filename() && folder.has_relative_path()) return pathValue(folder.filename());
  return pathValue(root);
}

// Overlaps failedCount, since a file can be written and yet not checked: with one of three files
// not read back, this gives 3 and failedCount gives 1. Both are 0 when nothing was tried.
std::size_t SaveOutcome::writtenCount() const {
  return std::size_t(
      std::count_if(files.begin(), files.end(), [](const FileOutcome &f) { return f.written(); }));
}

std::size_t SaveOutcome::failedCount() const {
  return std::size_t(
      std::count_if(files.begin(), files.end(), [](const FileOutcome &f) { return !f.checked(); }));
}

std::vector<std::string> SaveOutcome::errorLines() const {
  std::vector<std::string> lines;
  for (const FileOutcome &file : files)
    if (!file.checked()) lines.push_back(fileErrorLine(file.errorNumber));
  return lines;
}

// The first test that holds wins, so a busy report becomes AnotherSave whatever else it carries.
// The first three branches leave `files` empty.
SaveOutcome describeSave(const SaveReport &report, const std::filesystem::path &root,
                         const StickFormat &format, const SavedSet &set) {
  SaveOutcome outcome;
  outcome.root = root;
  if (report.busy) {
    outcome.kind = SaveOutcome::Kind::AnotherSave;
  } else if (report.lockUnavailable) {
    outcome.kind = SaveOutcome::Kind::NotLocked;
  } else if (!report.refusals.empty()) {
    outcome.kind = SaveOutcome::Kind::Refused;
    outcome.refusals = report.refusals;
  } else {
    // Goes by the names rather than the failures, so checked files get an entry too and the order
    // is that of ParameterFileNames.
    for (std::string_view name : ParameterFileNames)
      outcome.files.push_back(fileOutcome(name, failureOf(report, name)));
    if (!report.failures.empty()) {
      outcome.kind = SaveOutcome::Kind::FilesFailed;
    } else if (format.notChecked()) {
      // notChecked() has to be asked before asksFirst(), which also holds for a format no one
      // could tell. The other way round, such a stick would come out as SavedNotRead.
      outcome.kind = SaveOutcome::Kind::SavedNotChecked;
    } else if (format.asksFirst()) {
      outcome.kind = SaveOutcome::Kind::SavedNotRead;
      outcome.format = format.name;
    } else {
      outcome.kind = SaveOutcome::Kind::Saved;
    }
  }
  sayWhatHappened(outcome);
  writeReceipt(outcome, set);
  return outcome;
}

// Uses the root the plan resolved, not the folder as it was chosen. The plan's verdict is not
// looked at: what happened comes from the report alone.
SaveOutcome describeSave(const SaveReport &report, const SavePlan &plan) {
  return describeSave(report, plan.folder.root.path(), plan.format,
                      {plan.contents, plan.folder.volume});
}

}  // namespace kestran
