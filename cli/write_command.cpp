#include "cli/command.h"
#include "cli/console.h"
#include "cli/eject_command.h"
#include "cli/folder_operand.h"
#include "cli/json.h"
#include "cli/plan_words.h"
#include "cli/save_waiting.h"
#include "cli/value_options.h"
#include "cli/visible_text.h"
#include "core/stick/io_error.h"
#include "core/stick/parameter_export.h"
#include "core/stick/parameter_files.h"
#include "core/stick/save_outcome.h"
#include "core/stick/silence_watch.h"
#include "core/parameters/profile.h"
#include "platform/drive_eject.h"
#include "platform/end_signals.h"

#include <QJsonArray>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <optional>

namespace kestran::cli {
namespace {

constexpr std::array<OptionDefinition, 8> Options{
    OptionDefinition{"profile", 'p', "N", "start from the values of profile N (1-99; default 1)"},
    OptionDefinition{"name", 'n', "TEXT",
                     "service name (at most 11 bytes, as the window holds it)"},
    OptionDefinition{"tsid", 't', "N", "TS ID (1-9999, at most 4 characters)"},
    OptionDefinition{"sid", 's', "N", "Service ID (1-9999, at most 4 characters)"},
    OptionDefinition{"yes", 'y', "", "write to the system disk or a stick that is not FAT32 too"},
    OptionDefinition{"eject", 'e', "", "eject the drive once all three files are written"},
    JsonOption,
    VerboseOption};

// The box texts the window would save: the profile's values, overridden by
// the options. Every refused value is named in `refusals`.
struct Values {
  std::string serviceName, serviceId, tsId;
  std::vector<std::string> refusals;
};

// Gathers all refusals instead of stopping at the first, so the user sees them in one run. With
// --profile 7 --sid 12 the result is "TV ZEK 7", TS ID 2216 and Service ID 12. The values may be
// used only when refusals is empty.
Values valuesFrom(const ParsedArguments &arguments) {
  Values values;
  const auto refuse = [&](const CheckedValue &checked) {
    if (!checked.refusal.empty()) values.refusals.push_back(checked.refusal);
  };
  const CheckedValue profile = checkProfile(arguments.value("profile").value_or("1"), "--profile");
  refuse(profile);
  // A refused profile falls back to 1 just so that the remaining checks have values to work on;
  // its refusal is already recorded and keeps runWrite from saving them.
  const ProfileParameters derived = deriveProfile(profile.refusal.empty() ? profile.value : 1);
  values.serviceName = arguments.value("name").value_or(derived.serviceName);
  values.serviceId = arguments.value("sid").value_or(derived.serviceId);
  values.tsId = arguments.value("tsid").value_or(derived.tsId);
  // The final values are checked, wherever they came from, so a derived value must pass the same
  // rules as one given by an option.
  refuse(checkServiceName(values.serviceName, "--name"));
  refuse(checkIdentifier(values.tsId, "--tsid", "TS ID"));
  refuse(checkIdentifier(values.serviceId, "--sid", "Service ID"));
  return values;
}

// "Stick label "RACK 5", serial number 1A2B-3C4D.": what the technician
// finds on the stick's tag; no line where the system tells neither.
std::string stickLine(const VolumeIdentity &volume) {
  std::vector<std::string> parts;
  if (!volume.label.empty()) parts.push_back("label \"" + visibleBytes(volume.label) + "\"");
  if (!volume.serial.empty()) parts.push_back("serial number " + visibleBytes(volume.serial));
  if (parts.empty()) return {};
  return "Stick " + (parts.size() == 2 ? parts[0] + ", " + parts[1] : parts[0]) + ".\n";
}

// Each file's line: a checked one with the bytes it holds now, any other with
// the core's words for what happened to it.
std::string resultText(const std::string &root, const VolumeIdentity &volume,
                       const ParameterContents &contents, const SaveOutcome &outcome) {
  std::string text;
  for (std::size_t i = 0; i < outcome.files.size(); ++i) {
    const FileOutcome &file = outcome.files[i];
    if (file.checked())
      text += file.fileName + ": written \"" +
              (i == 0 ? visibleName(contents[i]) : visibleBytes(contents[i])) + "\"\n";
    else
      text += consoleWords(file.words) + "\n";
  }
  if (outcome.saved())
    return text + "All 3 files written to " + visiblePath(root) + ".\n" +
           "All 3 files read back from the stick: they hold exactly these bytes.\n" +
           stickLine(volume);
  return text + std::to_string(outcome.writtenCount()) + " of 3 files written to " +
         visiblePath(root) + "; " + std::to_string(outcome.failedCount()) + " failed.\n" +
         stickLine(volume);
}

// For scripts: what a file that was not written holds now; null where the
// report says nothing of it.
const char *holdsName(FileHolds holds) {
  switch (holds) {
    case FileHolds::NotTold:
      return nullptr;
    case FileHolds::OldBytes:
      return "old";
    case FileHolds::NoFile:
      return "none";
    case FileHolds::Empty:
      return "empty";
    case FileHolds::PartOfNew:
      return "part";
    case FileHolds::NewBytes:
      return "new";
    case FileHolds::OtherBytes:
      return "other";
    case FileHolds::Unreadable:
      break;
  }
  return "unreadable";
}

const char *putBackName(PutBack putBack) {
  switch (putBack) {
    case PutBack::NotTried:
      return nullptr;
    case PutBack::Done:
      return "done";
    case PutBack::Unconfirmed:
      return "unconfirmed";
    case PutBack::Failed:
      break;
  }
  return "failed";
}

QJsonObject resultJson(const std::string &root, const VolumeIdentity &volume,
                       const ParameterContents &contents, const SaveOutcome &outcome) {
  QJsonArray items;
  for (std::size_t i = 0; i < outcome.files.size(); ++i) {
    const FileOutcome &file = outcome.files[i];
    QJsonObject item{{"name", jsonText(file.fileName)},
                     {"written", file.written()},
                     {"checked", file.checked()}};
    if (file.checked()) {
      item.insert("text", jsonText(contents[i]));
      item.insert("hex", hexBytes(contents[i]));
    } else {
      item.insert("error", file.errorNumber);
      item.insert("message", jsonText(inOutErrorMessage(file.errorNumber)));
      item.insert("words", jsonText(consoleWords(file.reason)));
      if (const char *holds = holdsName(file.holds)) item.insert("holds", holds);
      if (const char *putBack = putBackName(file.putBack)) item.insert("putBack", putBack);
    }
    items.append(item);
  }
  return {{"root", jsonText(root)},
          {"rootHex", hexBytes(root)},
          {"label", jsonTextOrNull(volume.label)},
          {"serial", jsonTextOrNull(volume.serial)},
          {"files", items},
          {"written", static_cast<qint64>(outcome.writtenCount())},
          {"failed", static_cast<qint64>(outcome.failedCount())},
          {"checked", outcome.saved()}};
}

// The one JSON object of a `write --json` run, whatever came of it: the
// outcome's name for scripts ("refused", "asked", "busy", "not-locked",
// "written", "failed"), the exit status, and what goes with the outcome.
void printJsonOutcome(const char *outcome, int status, QJsonObject fields) {
  fields.insert("outcome", outcome);
  fields.insert("status", status);
  printResult(jsonLine(fields));
}

// A run that wrote nothing: the findings (or the values refused) that
// stopped it, each with its words, and the root where it was known.
QJsonObject nothingWrittenJson(const std::optional<std::string> &root, QJsonArray findings) {
  return {{"root", root ? jsonText(*root) : QJsonValue()},
          {"rootHex", root ? hexBytes(*root) : QJsonValue()},
          {"findings", findings},
          {"written", 0},
          {"checked", false}};
}

QJsonArray findingsJson(const std::vector<PlanFinding> &findings) {
  QJsonArray items;
  for (const PlanFinding &finding : findings)
    items.append(QJsonObject{{"kind", findingName(finding.kind)},
                             {"message", jsonText(findingLine(finding))}});
  return items;
}

}  // namespace

SaveReport saveTellingWhy(const SavePlan &plan, const EndSignalsHeld &held) {
  SilenceWatch watch;
  std::future<SaveReport> saving = std::async(std::launch::async, [&plan, hooks = watch.hooks()] {
    return saveParameterFiles(plan.folder.root, plan.contents, hooks);
  });
  bool toldSilent = false;
  bool toldSignal = false;
  while (saving.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
    if (!toldSilent && watch.isSilent()) {
      toldSilent = true;
      printMessage(consoleWords(SilenceWatch::silentWords(plan.folder.root.path())));
    }
    if (const std::string signal = held.arrived(); !toldSignal && !signal.empty()) {
      toldSignal = true;
      printMessage(signal + " received: the program ends once the three files are written" +
                   " and checked");
    }
  }
  return saving.get();
}

namespace {

// Whether the plan asks because the files would go to the computer's own
// disk rather than to a stick.
bool asksAboutSystemDisk(const SavePlan &plan) {
  return plan.asks(PlanFinding::Kind::SystemDisk) || plan.asks(PlanFinding::Kind::NotMounted);
}

// Ejects the stick once its files are written and checked: ExitOk when it
// can be pulled out, else ExitNotEjected (the files stay written and checked).
// With --json the eject goes into `result` as "eject".
int ejectAfterSave(const ParsedArguments &arguments, SavePlan &plan, const std::string &rootText,
                   QJsonObject &result) {
  const bool json = arguments.has("json");
  const std::filesystem::path root = plan.folder.root.path();
  // --yes lets a script write to the system disk, never eject it.
  if (asksAboutSystemDisk(plan)) {
    printMessage(quotedPath(rootText) + " is on the system disk, not a stick; not ejected");
    if (json)
      result.insert("eject", QJsonObject{{"root", jsonText(rootText)},
                                         {"rootHex", hexBytes(rootText)},
                                         {"result", "not-ejectable"},
                                         {"detail", "the system disk is never ejected"}});
    return ExitNotEjected;
  }
  plan.folder.root = HeldRoot();  // the root held open would keep the stick busy
  const EjectOutcome outcome = ejectDriveHolding(root);
  if (outcome.result == EjectResult::Ejected) noteDone("the drive was ejected");
  if (json)
    result.insert("eject", ejectJson(root, outcome));
  else
    printResult(ejectLine(root, outcome, arguments.has("verbose")) + "\n");
  return outcome.result == EjectResult::Ejected ? ExitOk : ExitNotEjected;
}

// The outcome's name for scripts, of a save that wrote nothing.
const char *nothingTriedName(SaveOutcome::Kind kind) {
  switch (kind) {
    case SaveOutcome::Kind::AnotherSave:
      return "busy";
    case SaveOutcome::Kind::NotLocked:
      return "not-locked";
    default:
      return "refused";
  }
}

int reportSave(const ParsedArguments &arguments, SavePlan &plan, const std::string &rootText,
               const SaveOutcome &outcome, bool ejectAsked) {
  const bool json = arguments.has("json");
  if (outcome.nothingTried()) {
    for (const PlanFinding &refusal : outcome.refusals) printMessage(findingLine(refusal));
    if (!outcome.fact.empty()) printMessage(wordsLine(outcome.fact, outcome.advice));
    printMessage("nothing written");
    if (json) {
      QJsonObject fields = nothingWrittenJson(rootText, findingsJson(outcome.refusals));
      if (!outcome.fact.empty())
        fields.insert("message", jsonText(wordsLine(outcome.fact, outcome.advice)));
      printJsonOutcome(nothingTriedName(outcome.kind), ExitFailed, fields);
    }
    return ExitFailed;
  }
  if (const std::size_t written = outcome.writtenCount(); written > 0)
    noteDone(std::to_string(written) + " of 3 files were written to " + quotedPath(rootText) +
             " and stay written");
  const VolumeIdentity &volume = plan.folder.volume;
  QJsonObject result;
  if (json)
    result = resultJson(rootText, volume, plan.contents, outcome);
  else
    printResult(resultText(rootText, volume, plan.contents, outcome));
  int status = outcome.saved() ? ExitOk : ExitFailed;
  if (outcome.saved()) {
    // Written because --yes said so: the set is right, the stick is not.
    if (outcome.savedOnAnotherFormat()) printMessage(wordsLine(outcome.fact, outcome.advice));
    // A stick whose files failed stays in for another try; this one is done.
    if (ejectAsked) status = ejectAfterSave(arguments, plan, rootText, result);
  }
  if (json) printJsonOutcome(outcome.saved() ? "written" : "failed", status, result);
  return status;
}

// What the plan asks, for a script that cannot answer: each question, and
// that --yes goes ahead.
void tellQuestions(const SavePlan &plan) {
  for (const PlanFinding &question : plan.questions) {
    // A stick's folder left behind: plugging the stick in again is the
    // fix, and writing to the computer's own disk only a choice made on
    // purpose.
    if (question.kind == PlanFinding::Kind::NotMounted) {
      printMessage(consoleWords(question.fact));
      printMessage(consoleWords(question.advice));
      printMessage("--yes writes there on purpose, though it is not a USB disk.");
      continue;
    }
    printMessage(consoleWords(question.fact) + " --yes writes there.");
    if (*question.advice.text != '\0') printMessage(consoleWords(question.advice));
  }
  printMessage("nothing written");
}

// Plans the save off the main thread, which meanwhile tells whoever reads
// standard error when the stick gives no answer: the look before the first
// byte touches the stick too, and a stick that stopped answering stalls it.
SavePlan planTellingWhy(const std::filesystem::path &chosen, const SaveValues &values) {
  SilenceWatch watch;
  std::future<SavePlan> planning =
      std::async(std::launch::async, [&chosen, &values] { return planSave(chosen, values); });
  bool toldSilent = false;
  while (planning.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
    if (!toldSilent && watch.isSilent()) {
      toldSilent = true;
      printMessage(consoleWords(SilenceWatch::silentWords(chosen)));
    }
  }
  return planning.get();
}

int runWrite(const ParsedArguments &arguments) {
  const bool json = arguments.has("json");
  const Values values = valuesFrom(arguments);
  if (!values.refusals.empty()) {
    QJsonArray refused;
    for (const std::string &refusal : values.refusals) {
      printMessage(refusal);
      refused.append(QJsonObject{{"kind", "value-refused"}, {"message", jsonText(refusal)}});
    }
    printMessage("nothing written");
    if (json) printJsonOutcome("refused", ExitUsage, nothingWrittenJson(std::nullopt, refused));
    return ExitUsage;
  }

  SavePlan plan = planTellingWhy(pathFromArgument(arguments.operands.front()),
                                 {values.serviceName, values.serviceId, values.tsId});
  if (plan.verdict == SavePlan::Verdict::Refuse) {
    const int status = reportRefusals(WriteCommand, plan.refusals);
    if (status == ExitFailed) printMessage("nothing written");
    if (json)
      printJsonOutcome("refused", status,
                       nothingWrittenJson(std::nullopt, findingsJson(plan.refusals)));
    return status;
  }
  const std::string rootText = pathText(plan.folder.root.path());
  if (plan.verdict == SavePlan::Verdict::Ask && !arguments.has("yes")) {
    // The window asks first; a script cannot be asked, so it must say so.
    tellQuestions(plan);
    if (json)
      printJsonOutcome("asked", ExitUsage,
                       nothingWrittenJson(rootText, findingsJson(plan.questions)));
    return ExitUsage;
  }

  // From the lock to the last read-back, an end signal waits: the stick
  // then holds the old set or the new one, never a mix.
  EndSignalsHeld held;
  const SaveOutcome outcome = describeSave(saveTellingWhy(plan, held), plan);
  // A program asked to end does the least it still must: no eject.
  const bool ejectAsked = arguments.has("eject") && held.arrived().empty();
  const int status = reportSave(arguments, plan, rootText, outcome, ejectAsked);
  if (!held.arrived().empty()) {
    printMessage(held.arrived() + " was held until the save had ended; ending now");
    finishOutput(status);
    held.deliver();
  }
  return status;
}
}  // namespace

const Command WriteCommand{
    "write",
    "FOLDER",
    "write the three files to the root of the drive holding FOLDER",
    "Write ProgName.txt, SID.txt and TSID.txt, in that order and with the bytes the\n"
    "editor window writes, to the root of the drive that holds FOLDER. The values\n"
    "start from the profile (default 1); the options override them. A refused\n"
    "value writes nothing (exit status 2): the service name is at most 11 bytes of\n"
    "UTF-8, as the window's box holds it (an accented letter takes two), never cut,\n"
    "and holds no control character (a tab, an escape, DEL). So does\n"
    "{refused-folders} Without --yes, a stick formatted other than as FAT32\n"
    "(FAT16, exFAT, NTFS, ext4, ...), which the modulator does not read, or one\n"
    "whose format could not be checked, writes nothing either: the message names\n"
    "the format. Everything is looked at before the\n"
    "first byte: a folder, link, second name, pipe, device or socket at any of the\n"
    "three names writes nothing (exit status 1), so a stick never holds a mixed\n"
    "set. The stick\n"
    "is locked for the save: another save to it waits up to 5 seconds, then fails\n"
    "(exit status 1). A stick without room for all three files fails before any\n"
    "old file is touched. Each file is tried whatever happened to the one before,\n"
    "then each is read back from the stick and compared; one line per file, a\n"
    "summary and the stick's label and serial number (where the system tells\n"
    "them) follow, and the exit status is 1 when a file could not be written or\n"
    "did not read back as written. A stick that does not answer for 3 seconds,\n"
    "while it is looked at before the first byte or while it is written, is\n"
    "named on standard error. An interrupt, terminate or hang-up signal that\n"
    "arrives during the save waits until all three files are written and read\n"
    "back and the result is printed; the program then ends by that signal. With\n"
    "--eject, once all three are written and checked the drive is ejected as by\n"
    "'kestran-params eject' (a second line), and the exit status is 3 when the\n"
    "files are written and checked but the drive was not ejected; the system\n"
    "disk is never ejected. With --json every run prints exactly one JSON object,\n"
    "whatever came of it: \"outcome\" is refused, asked (only --yes goes on),\n"
    "busy (another save), not-locked, written or failed, \"status\" the exit\n"
    "status; a run that wrote nothing names what stopped it in \"findings\", and\n"
    "the eject of --eject is its member \"eject\".\n",
    Options,
    runWrite};

}  // namespace kestran::cli
