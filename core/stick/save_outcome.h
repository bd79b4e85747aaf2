#pragma once

#include "core/stick/parameter_export.h"
#include "core/stick/save_plan.h"
#include "core/stick/stick_format.h"
#include "core/stick/stick_words.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kestran {

// What became of one of the three files, and how that is said.
struct FileOutcome {
  enum class Kind {
    // Written, read back from the stick and found equal.
    Checked,
    // Written, but reading it back failed (errorNumber says why): it is on
    // the stick, unchecked.
    NotReadBack,
    // Written, but it reads back other bytes than meant.
    ReadsBackDifferent,
    // Not written (errorNumber says why).
    NotWritten,
  };
  std::string fileName;
  Kind kind = Kind::Checked;
  // Why it is not on the stick as meant; 0 for a checked file.
  int errorNumber = 0;
  // The file, what happened to it and why, what it holds now when it was
  // not written, with the number for whoever supports it: "SID.txt: not
  // written: The stick is full. It still holds its old bytes. (error 101)".
  Words words;
  // Why, alone: "The stick is full."; empty for a checked file.
  Words reason;
  // A file not written: what it holds now ("It still holds its old
  // bytes."), and whether its old bytes were put back.
  FileHolds holds = FileHolds::NotTold;
  PutBack putBack = PutBack::NotTried;
  bool written() const { return kind != Kind::NotWritten; }
  bool checked() const { return kind == Kind::Checked; }
};

// What became of a save, said once for both programs.
struct SaveOutcome {
  enum class Kind {
    // All three written and read back equal.
    Saved,
    // The same, on a stick of a format the modulator does not read (the
    // technician said yes to it).
    SavedNotRead,
    // The same, on a stick whose format nothing could tell (the technician
    // said yes to it): the modulator may not read it.
    SavedNotChecked,
    // At least one file is not on the stick as meant (`files` says which).
    FilesFailed,
    // The look under the lock found a name taken since the plan
    // (`refusals`): nothing written.
    Refused,
    // Another save to the same stick went on for the whole wait: nothing
    // written.
    AnotherSave,
    // The stick could not be locked against another save: nothing written.
    NotLocked,
  };
  Kind kind = Kind::FilesFailed;
  std::filesystem::path root;
  // SavedNotRead: the stick's format ("exFAT").
  std::string format;
  // The three files in file order; empty when nothing was tried.
  std::vector<FileOutcome> files;
  // Refused: what was found, each with what to do.
  std::vector<PlanFinding> refusals;
  // What happened to the set ("Saved and checked: E:\", "Another save to
  // E:\ is still running."), and what to do about it, or empty words.
  Words fact;
  Words advice;
  // The technician's receipt, as the window's strip shows it. Saved: the
  // three values as the files hold them and the stick by its label, else
  // by its folder's last part ("Saved and checked: TV ZEK 5 · SID 5 · TS ID
  // 2214 on STICK"), with the format's words where the modulator may not
  // read it; the root itself is in `root`. Nothing tried: "Nothing was
  // saved.". Files that failed: empty words, the failures say it.
  Words receipt;

  bool saved() const {
    return kind == Kind::Saved || kind == Kind::SavedNotRead || kind == Kind::SavedNotChecked;
  }
  // Saved, on a stick the modulator may not read: the words say so.
  bool savedOnAnotherFormat() const {
    return kind == Kind::SavedNotRead || kind == Kind::SavedNotChecked;
  }
  // Nothing of the set was written: the stick's files are as they were.
  bool nothingTried() const {
    return kind == Kind::Refused || kind == Kind::AnotherSave || kind == Kind::NotLocked;
  }
  std::size_t writtenCount() const;
  std::size_t failedCount() const;
  // One line per file that is not on the stick as meant, in file order: "File
  // handling error occurred. Details: EInOutError/<message>", without the
  // line break. The window prints them on standard output.
  std::vector<std::string> errorLines() const;
};

// What a save was asked to put where: the three files' bytes and the
// stick's label and serial number as the system told them.
struct SavedSet {
  ParameterContents contents{};
  VolumeIdentity volume;
};

// Says what `report` means, for a save of `set` to `root` of a stick of
// `format`.
SaveOutcome describeSave(const SaveReport &report, const std::filesystem::path &root,
                         const StickFormat &format, const SavedSet &set = {});

// The outcome of a save that the plan (its root, its format, its contents
// and the stick's label) went on to.
SaveOutcome describeSave(const SaveReport &report, const SavePlan &plan);

// "Nothing was saved.": what a save that ended before its first byte came
// to (No to a question, a refusal, another save), for the strip.
Words nothingSavedWords();

// The stick as the technician knows it: its label where the system told
// one, else its root folder's last part ("STICK"), else the root itself (a
// drive's root, "E:\").
Words::Value stickNameValue(const std::filesystem::path &root, const VolumeIdentity &volume);

}  // namespace kestran
