#pragma once

#include "core/stick/drive_root.h"
#include "core/stick/parameter_files.h"
#include "core/stick/stick_format.h"
#include "core/stick/stick_words.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kestran {

// The texts a save is asked to write: the window's boxes, or the values the
// command line gives.
struct SaveValues {
  std::string serviceName;
  std::string serviceId;
  std::string tsId;
};

// Which value a refusal is about.
enum class SaveField { ServiceName, ServiceId, TsId };

// One thing a plan found that stops a save or needs the user's yes.
struct PlanFinding {
  enum class Kind {
    // A value the window's box could not hold (ValueRefused: `field`).
    ValueRefused,
    // The folder chosen does not exist, or is no folder.
    NoFolder,
    // The stick of the folder chosen went away or does not answer.
    StickGone,
    // A folder that only holds the drives' mount points.
    DrivesFolder,
    // A view of the kernel or of the devices: no disk.
    ViewOfSystem,
    // The root of the computer's own system disk, or one of the system's
    // mount points.
    SystemDisk,
    // A folder that would map to a root on the computer's own disk, such as
    // a mount point left empty by a stick that was pulled out.
    NotMounted,
    // Something other than a plain file stands at one of the three names.
    NameTaken,
    // A stick of a format the modulator does not read (FAT16, exFAT, NTFS,
    // ext4, ...), or whose format could not be checked: a question, whose
    // advice says how to get a FAT32 stick.
    NotFat32,
  };
  Kind kind;
  SaveField field = SaveField::ServiceName;  // for ValueRefused
  // What was found ("E:\ only lists the drives; it is not a USB disk.").
  Words fact;
  // What to do about it: for a refusal, and for a question that has a way
  // out other than going ahead (NotFat32: a FAT32 stick; NotMounted: the
  // stick plugged in again); else empty words.
  Words advice;
};

// What a save may do, known before anything is written.
struct SavePlan {
  enum class Verdict {
    Go,
    // The user must agree first (`questions`): the window asks, with No as
    // the safe answer; the command-line tool needs --yes.
    Ask,
    // Nothing may be written (`refusals`).
    Refuse,
  };
  Verdict verdict = Verdict::Refuse;
  std::vector<PlanFinding> refusals;
  std::vector<PlanFinding> questions;
  // The root the files go to, held, and how it was reached.
  ChosenFolder folder;
  // The root's format as the system named it, judged; Unknown where it was
  // not learnt (a refusal came first, or the system could not tell).
  StickFormat format;
  // The three files' bytes, in the order of ParameterFileNames.
  ParameterContents contents{};

  // Whether one of the questions is of `kind`.
  bool asks(PlanFinding::Kind kind) const;
  // Whether it asks, and only questions of `kind`.
  bool asksOnly(PlanFinding::Kind kind) const;
};

// The value rules, the same for the window and the command line: the service
// name as the window's box holds it (valid UTF-8 of at most NameFieldWidth
// bytes, whole characters, no line break, no byte-order mark), TS ID and
// Service ID as checkIdentifierText reads them. One finding per value that
// breaks them, in the order name, Service ID, TS ID.
std::vector<PlanFinding> checkSaveValues(const SaveValues &values);

// What is known about a held root before the first byte: its kind (the
// drives' folder, a view of the system, the system disk) and what stands at
// each of the three names. A directory, link, second name of another file,
// FIFO, device or socket at any name refuses the whole set, so that a stick
// is never left with some files new and some old.
std::vector<PlanFinding> lookBeforeWriting(const HeldRoot &root);

// The question about a stick at `root` whose format the modulator does not
// read, or which no one could tell (format.asksFirst()): what it is, and
// how to get a stick it reads.
PlanFinding formatQuestion(const std::filesystem::path &root, const StickFormat &format);

// Plans a save of `values` to the drive of the folder `chosen`: checks the
// values, resolves and holds the root once (resolveChosenFolder), judges the
// folder, looks at the three names and, for a root that is no system disk,
// asks the system for its format (a format the modulator does not read is a
// question). Touches the stick only to look; may
// wait on a stick that does not answer, so the window runs it off its thread.
SavePlan planSave(const std::filesystem::path &chosen, const SaveValues &values);

// What the folder rules alone say of a folder that a command names without
// writing to it (eject, show), so that it refuses the same folders a save
// does: refusals for a folder that is missing, gone, the drives' folder or a
// view of the system; the system disk as a question.
struct FolderCheck {
  SavePlan::Verdict verdict = SavePlan::Verdict::Refuse;
  std::vector<PlanFinding> refusals;
  std::vector<PlanFinding> questions;
  // The root of the folder's drive, held, and how it was reached.
  ChosenFolder folder;
};
FolderCheck checkFolder(const std::filesystem::path &chosen);

}  // namespace kestran
