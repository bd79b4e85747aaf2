/*
 * Decides, before anything is written, whether a save may go ahead, needs the user's yes or must
 * be refused. planSave checks the values, the folder, the three file names and the format in turn,
 * and goes on to the next check only while nothing has been refused. The checks gather findings in
 * a SavePlan, and decide turns these into the verdict, so it must run last. checkFolder applies
 * the folder rules alone.
 */
#include "core/stick/save_plan.h"

#include <algorithm>

#include "core/parameters/value_range.h"
#include "core/text/translatable.h"
#include "platform/error_number.h"

#include <system_error>

namespace kestran {
namespace {

// `fact` needs %1 as its only place, which shows the refused text as it was given. The advice
// stays empty.
PlanFinding valueRefused(SaveField field, const char *fact, const std::string &value) {
  return {PlanFinding::Kind::ValueRefused, field, {fact, {textValue(value)}}, {}};
}

// The words for what stands at a name that must not be written over.
const char *takenNameFact(NameKind kind) {
  switch (kind) {
    case NameKind::Folder:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "%1 on %2 is a folder, not a file.");
    case NameKind::Link:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "%1 on %2 is a link, not a file.");
    case NameKind::SecondName:
      return QT_TRANSLATE_NOOP("kestran::StickWords",
                               "%1 on %2 is a second name of another file on it.");
    case NameKind::OtherFileSystem:
      return QT_TRANSLATE_NOOP("kestran::StickWords",
                               "%1 on %2 is a file of another disk mounted over it.");
    // Absent, PlainFile and Unknown would land here too, so a caller has to sort them out first,
    // as lookBeforeWriting does.
    default:
      return QT_TRANSLATE_NOOP("kestran::StickWords",
                               "%1 on %2 is a pipe, a device or a socket, not a file.");
  }
}

// A stick that went away or stopped answering, as an error number says it.
bool meansStickGone(int errorNumber) {
  return errorNumber == io_error::DeviceNotReady || errorNumber == io_error::DeviceFailure ||
         errorNumber == io_error::InvalidDrive;
}

// ServiceName only fills the place before the words here; `field` has a meaning just for
// ValueRefused.
PlanFinding stickGone(const std::filesystem::path &shown) {
  return {
      PlanFinding::Kind::StickGone,
      SaveField::ServiceName,
      {QT_TRANSLATE_NOOP("kestran::StickWords", "The USB disk at %1 is gone or does not answer."),
       {pathValue(shown)}},
      {QT_TRANSLATE_NOOP("kestran::StickWords", "Plug it in again, then save again."), {}}};
}

// The folder rules, shared by a save and by commands that only name a drive.
SavePlan judgeFolder(const std::filesystem::path &chosen) {
  // Gives at most one finding, because each refusal returns at once and the question comes last.
  // The verdict is still the default Refuse on return, so callers must run decide.
  SavePlan plan;
  plan.folder = resolveChosenFolder(chosen);
  const ChosenFolder &folder = plan.folder;
  const auto refuse = [&](PlanFinding::Kind kind, Words fact, const char *advice) {
    plan.refusals.push_back({kind, SaveField::ServiceName, std::move(fact), {advice, {}}});
  };

  // Judged by kind alone, so this answer comes whether or not the root could be opened.
  if (folder.kind == RootKind::MountContainer) {
    refuse(PlanFinding::Kind::DrivesFolder,
           {QT_TRANSLATE_NOOP("kestran::StickWords",
                              "%1 only lists the drives; it is not a USB disk."),
            {pathValue(folder.shown)}},
           QT_TRANSLATE_NOOP("kestran::StickWords", "Pick the USB disk itself."));
    return plan;
  }
  const int openError = folder.root.openError();
  // With an error code is_directory returns false instead of throwing, so a path that cannot be
  // looked at counts as no folder.
  std::error_code failed;
  const bool isFolder = std::filesystem::is_directory(folder.shown, failed);
  // Must come before the next test: a stick that is gone also has a nonzero open error and would
  // otherwise be reported as a folder that does not exist.
  if (meansStickGone(openError)) {
    plan.refusals.push_back(stickGone(folder.shown));
    return plan;
  }
  if (openError != 0 || !isFolder) {
    refuse(PlanFinding::Kind::NoFolder,
           {QT_TRANSLATE_NOOP("kestran::StickWords", "There is no folder %1."),
            {pathValue(folder.shown)}},
           QT_TRANSLATE_NOOP("kestran::StickWords", "Plug the USB disk in and pick it again."));
    return plan;
  }
  if (folder.kind == RootKind::VirtualFileSystem) {
    refuse(PlanFinding::Kind::ViewOfSystem,
           {QT_TRANSLATE_NOOP("kestran::StickWords",
                              "%1 is not a disk but a view of the system (%2)."),
            {pathValue(folder.root.path()), textValue(folder.fileSystemType)}},
           QT_TRANSLATE_NOOP("kestran::StickWords", "Pick the USB disk."));
    return plan;
  }
  // Only a question, so planSave still looks at the three names on this root and may yet refuse.
  if (folder.kind == RootKind::SystemDisk) {
    // A folder left behind by a stick that was pulled out, say, maps to the
    // computer's own disk under another name.
    const bool isRoot = folder.shown == folder.root.path();
    // With "/media/tech/STICK" shown and "/" as the root, the paths differ, so the finding is
    // NotMounted and names both. Equal paths mean the folder is itself the root, and one path says
    // it all.
    plan.questions.push_back(
        isRoot ? PlanFinding{PlanFinding::Kind::SystemDisk,
                             SaveField::ServiceName,
                             {QT_TRANSLATE_NOOP(
                                  "kestran::StickWords",
                                  "%1 is on the computer's own system disk, not on a USB disk."),
                              {pathValue(folder.root.path())}},
                             {}}
               : PlanFinding{PlanFinding::Kind::NotMounted,
                             SaveField::ServiceName,
                             {QT_TRANSLATE_NOOP("kestran::StickWords",
                                                "%1 is not a mounted USB disk: the files would go "
                                                "to %2 on this computer."),
                              {pathValue(folder.shown), pathValue(folder.root.path())}},
                             // The stick is what the technician meant: the
                             // way back to it comes first.
                             {QT_TRANSLATE_NOOP("kestran::StickWords",
                                                "Plug the USB disk in again, then choose its "
                                                "folder."),
                              {}}});
  }
  return plan;
}

// The modulator reads only FAT32: a stick of another format would take the
// files and leave the modulator finding nothing. A stick whose format no one
// could tell may be such a stick just as well.
void askAboutFormat(SavePlan &plan) {
  // Kept in the plan even when nothing is asked, because describeSave reads it to word the
  // outcome.
  plan.format = judgeStickFormat(plan.folder.format);
  if (plan.format.asksFirst())
    plan.questions.push_back(formatQuestion(plan.folder.root.path(), plan.format));
}

// A refusal outranks a question: a plan for the system disk with a link at one of the names is
// Refuse, though its question stays in the list.
void decide(SavePlan &plan) {
  plan.verdict = !plan.refusals.empty()    ? SavePlan::Verdict::Refuse
                 : !plan.questions.empty() ? SavePlan::Verdict::Ask
                                           : SavePlan::Verdict::Go;
}

}  // namespace

// Both wordings carry the kind NotFat32, so asks() and asksOnly() cannot tell an unknown format
// from a wrong one. Only the second shows format.name.
PlanFinding formatQuestion(const std::filesystem::path &root, const StickFormat &format) {
  Words fact =
      format.notChecked()
          ? Words{QT_TRANSLATE_NOOP("kestran::StickWords",
                                    "The format of %1 could not be checked; the KESTRAN reads "
                                    "only USB sticks formatted as FAT32."),
                  {pathValue(root)}}
          : Words{QT_TRANSLATE_NOOP("kestran::StickWords",
                                    "%1 is formatted as %2. The KESTRAN reads only USB sticks "
                                    "formatted as FAT32, so it would not find these files."),
                  {pathValue(root), textValue(format.name)}};
  return {PlanFinding::Kind::NotFat32,
          SaveField::ServiceName,
          std::move(fact),
          {QT_TRANSLATE_NOOP("kestran::StickWords",
                             "To make a stick it reads, format one of up to 32 GB as FAT32 with "
                             "Windows (formatting erases it)."),
           {}}};
}

// Goes on after a fault, so a bad name and a bad TS ID give two findings at once. An empty list
// means all three values passed.
std::vector<PlanFinding> checkSaveValues(const SaveValues &values) {
  std::vector<PlanFinding> refusals;
  // The else keeps this to one finding for the name, even when it has a forbidden character and is
  // too long as well.
  if (const ServiceNameFaults faults = checkServiceNameText(values.serviceName);
      faults.forbiddenCharacter())
    refusals.push_back(valueRefused(
        SaveField::ServiceName,
        QT_TRANSLATE_NOOP("kestran::StickWords",
                          "The service name %1 holds a control character or a line break, "
                          "which no service name holds."),
        values.serviceName));
  else if (faults.any())
    refusals.push_back(valueRefused(
        SaveField::ServiceName,
        QT_TRANSLATE_NOOP("kestran::StickWords",
                          "The service name %1 does not fit the 11 bytes the modulator reads."),
        values.serviceName));
  if (checkIdentifierText(values.serviceId).verdict != RangeVerdict::InRange)
    refusals.push_back(
        valueRefused(SaveField::ServiceId,
                     QT_TRANSLATE_NOOP("kestran::StickWords",
                                       "The Service ID %1 is not a number from 1 to 9999."),
                     values.serviceId));
  if (checkIdentifierText(values.tsId).verdict != RangeVerdict::InRange)
    refusals.push_back(valueRefused(
        SaveField::TsId,
        QT_TRANSLATE_NOOP("kestran::StickWords", "The TS ID %1 is not a number from 1 to 9999."),
        values.tsId));
  return refusals;
}

std::vector<PlanFinding> lookBeforeWriting(const HeldRoot &root) {
  std::vector<PlanFinding> refusals;
  for (std::string_view name : ParameterFileNames) {
    const NameLook look = root.lookAt(name);
    // A plain file is no obstacle, since it is what a save writes over.
    if (look.kind == NameKind::Absent || look.kind == NameKind::PlainFile) continue;
    // When the stick is gone, the return gives that finding alone and drops the taken names
    // gathered so far, as nothing can be removed or renamed on it.
    if (look.kind == NameKind::Unknown) {
      // A look that fails for any other reason is left to the write, which
      // reports it for that file; a stick that went away stops everything.
      if (meansStickGone(look.errorNumber)) return {stickGone(root.path())};
      continue;
    }
    refusals.push_back(
        {PlanFinding::Kind::NameTaken,
         SaveField::ServiceName,
         {takenNameFact(look.kind), {textValue(std::string(name)), pathValue(root.path())}},
         {QT_TRANSLATE_NOOP("kestran::StickWords",
                            "Remove or rename it on the USB disk, then save again."),
          {}}});
  }
  return refusals;
}

SavePlan planSave(const std::filesystem::path &chosen, const SaveValues &values) {
  SavePlan plan;
  // Comes before the folder is resolved, so a wrong value is refused without touching the stick,
  // and the plan's folder and contents stay at their defaults.
  plan.refusals = checkSaveValues(values);
  if (!plan.refusals.empty()) {
    decide(plan);
    return plan;
  }
  // Replaces the whole plan, so the contents can only be filled in after this line.
  plan = judgeFolder(chosen);
  plan.contents = buildParameterContents(values.serviceName, values.serviceId, values.tsId);
  // The refusals are empty when this runs, so the assignment loses nothing, and a root that failed
  // to open is not searched for names.
  if (plan.refusals.empty()) plan.refusals = lookBeforeWriting(plan.folder.root);
  // The system disk is not asked for its format: it already has its own question, and plan.format
  // stays at its default.
  if (plan.refusals.empty() && plan.folder.kind == RootKind::Ordinary) askAboutFormat(plan);
  decide(plan);
  return plan;
}

// Looks at neither the three names nor the format, so a stick of another format gets Go here where
// planSave would ask.
FolderCheck checkFolder(const std::filesystem::path &chosen) {
  SavePlan plan = judgeFolder(chosen);
  decide(plan);
  // The held root moves out with the findings, so decide must have read the lists before this.
  return {plan.verdict, std::move(plan.refusals), std::move(plan.questions),
          std::move(plan.folder)};
}

// Ignores the verdict: a refused plan can still hold questions, so true does not mean the user
// gets asked.
bool SavePlan::asks(PlanFinding::Kind kind) const {
  return std::any_of(questions.begin(), questions.end(),
                     [kind](const PlanFinding &question) { return question.kind == kind; });
}

// std::all_of is true for an empty list, so without the test of the verdict a plan that is Go
// would count as asking. The test also rules out refused plans.
bool SavePlan::asksOnly(PlanFinding::Kind kind) const {
  return verdict == Verdict::Ask &&
         std::all_of(questions.begin(), questions.end(),
                     [kind](const PlanFinding &question) { return question.kind == kind; });
}

}  // namespace kestran
