#include "cli/batch_record.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/json.h"
#include "cli/plan_words.h"
#include "cli/save_waiting.h"
#include "cli/value_options.h"
#include "cli/visible_text.h"
#include "core/batch/batch_run.h"
#include "core/batch/batch_sets.h"
#include "core/batch/batch_words.h"
#include "core/batch/drive_arrivals.h"
#include "core/eject/eject_result_name.h"
#include "core/eject/eject_words.h"
#include "core/stick/save_outcome.h"
#include "platform/drive_eject.h"
#include "platform/drive_watch.h"
#include "platform/end_signals.h"

#include <QJsonArray>

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <thread>

namespace kestran::cli {
namespace {

constexpr std::array<OptionDefinition, 5> Options{
    OptionDefinition{"profiles", 'p', "LIST", "one set per profile: 1-8, or 1-4,7,9-12"},
    OptionDefinition{"plan", 0, "FILE", "the sets of a spreadsheet's CSV file (see above)"},
    OptionDefinition{"yes", 'y', "", "write to sticks that are not FAT32 too"},
    OptionDefinition{"record", 'r', "FILE", "append one CSV line per stick to FILE"},
    OptionDefinition{"json", 'j', "", "print each event as one line of JSON (JSON Lines)"}};

// What the batch says: a line of text for people, or with --json one JSON
// object per line, its "event" naming what happened and "words" the line.
class Telling {
 public:
  explicit Telling(bool json) : json_(json) {}

  void operator()(const char *event, const Words &words, QJsonObject fields = {}) const {
    const std::string line = consoleWords(words);
    if (!json_) {
      printResult(line + "\n");
      return;
    }
    fields.insert("event", QString::fromLatin1(event));
    fields.insert("words", jsonText(line));
    printResult(jsonLine(fields));
  }
  // A line of detail (a file's failure) that only people need: JSON has it
  // in its event's fields.
  void detail(const std::string &line) const {
    if (!json_) printResult("  " + line + "\n");
  }

 private:
  bool json_;
};

QJsonObject setFields(const BatchSet &set, std::size_t count) {
  QJsonObject fields{{"set", set.number},
                     {"of", static_cast<qint64>(count)},
                     {"name", jsonText(set.values.serviceName)},
                     {"nameHex", hexBytes(set.values.serviceName)},
                     {"sid", jsonText(set.values.serviceId)},
                     {"tsid", jsonText(set.values.tsId)},
                     {"note", jsonText(set.note)}};
  if (set.profile != 0) fields.insert("profile", set.profile);
  if (set.row != 0) fields.insert("row", set.row);
  return fields;
}

QJsonObject stickFields(const std::filesystem::path &root, const VolumeIdentity &stick) {
  const std::string rootText = pathText(root);
  return {{"root", jsonText(rootText)},
          {"rootHex", hexBytes(rootText)},
          {"label", jsonTextOrNull(stick.label)},
          {"serial", jsonTextOrNull(stick.serial)}};
}

QJsonObject merged(QJsonObject first, const QJsonObject &second) {
  for (auto it = second.begin(); it != second.end(); ++it) first.insert(it.key(), it.value());
  return first;
}

// The sets the command line gives, or those typed at the prompt.
std::optional<BatchSets> setsAsked(const ParsedArguments &arguments, int &status) {
  status = ExitUsage;
  if (arguments.has("profiles") && arguments.has("plan")) {
    usageError(BatchCommand, "--profiles and --plan both give the sets: give one of them");
    return std::nullopt;
  }
  if (const auto profiles = arguments.value("profiles")) return setsFromProfiles(*profiles);
  if (const auto plan = arguments.value("plan")) {
    const std::filesystem::path file = pathFromArgument(*plan);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      printMessage("cannot read the plan " + quotedPath(pathText(file)) + "; nothing written");
      return std::nullopt;
    }
    return setsFromPlan(bytes, file);
  }
  if (!standardInputIsTerminal()) {
    usageError(BatchCommand, "missing --profiles or --plan");
    return std::nullopt;
  }
  // A technician who started the batch from a shortcut types the profiles.
  std::cout << "Profiles for this batch, one stick each (such as 1-8 or 1-4,7): " << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) {
    printMessage("no profiles given; nothing written");
    return std::nullopt;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return setsFromProfiles(line);
}

class Batch {
 public:
  Batch(const ParsedArguments &arguments, BatchSets sets)
      : telling_(arguments.has("json")),
        yes_(arguments.has("yes")),
        record_(arguments.has("record") ? pathFromArgument(*arguments.value("record"))
                                        : std::filesystem::path()),
        run_(std::move(sets.sets)),
        arrivals_(watch_.drives()) {}

  bool recordFailed() const { return record_.failed(); }
  int run();

 private:
  std::size_t count() const { return run_.sets().size(); }
  void take(const std::filesystem::path &root);
  void refuse(const BatchSet &set, const VolumeIdentity &stick, const std::filesystem::path &root,
              const SavePlan &plan);
  void save(const BatchSet &set, const VolumeIdentity &stick, const std::filesystem::path &root,
            SavePlan &plan);
  void summarize(const std::string &signal);

  Telling telling_;
  bool yes_;
  BatchRecord record_;
  BatchRun run_;
  EndSignalsHeld held_;
  DriveWatch watch_;
  DriveArrivals arrivals_;
  std::deque<std::filesystem::path> queue_;  // sticks that came, in order, not yet taken
  std::optional<std::filesystem::path> toRemove_;
};

int Batch::run() {
  for (const std::filesystem::path &root : watch_.drives())
    telling_("present", batch_words::alreadyIn(root), stickFields(root, {}));
  bool told = false;
  std::string signal;
  while (const BatchSet *next = run_.nextSet()) {
    if (!held_.arrived().empty()) {
      signal = held_.arrived();
      break;
    }
    if (!toRemove_ && !queue_.empty()) {
      const std::filesystem::path root = queue_.front();
      queue_.pop_front();
      take(root);
      told = false;
      continue;
    }
    if (!toRemove_ && !told) {
      telling_("waiting", batch_words::insertFor(*next, count()), setFields(*next, count()));
      told = true;
    }
    if (watch_.wait(std::chrono::milliseconds(-1)) == DriveWatch::Wake::EndSignal) {
      signal = held_.arrived();
      if (!signal.empty()) break;
    }
    const DriveChanges changes = arrivals_.update(watch_.drives());
    for (const std::filesystem::path &root : changes.gone) {
      const auto queued = std::find(queue_.begin(), queue_.end(), root);
      if (queued != queue_.end()) queue_.erase(queued);
      telling_("removed", batch_words::removed(root), stickFields(root, {}));
      if (toRemove_ == root) toRemove_.reset();
    }
    queue_.insert(queue_.end(), changes.appeared.begin(), changes.appeared.end());
  }
  summarize(signal);
  const int status = run_.allSaved() ? ExitOk : ExitFailed;
  if (!signal.empty()) {
    // Ends by the signal, as the shell expects, once the output is handed over.
    finishOutput(status);
    held_.deliver();
  }
  return status;
}

void Batch::take(const std::filesystem::path &root) {
  const BatchSet &set = *run_.nextSet();
  // The plan looks at the stick once: its folder, its format, its label and
  // serial. It touches nothing.
  SavePlan plan = planSave(root, set.values);
  if (plan.format.notChecked() && held_.arrived().empty()) {
    // Let go of the stick while it settles; a signal meanwhile is noted and
    // ends the batch after this stick.
    plan = SavePlan();
    std::this_thread::sleep_for(FormatSettles);
    plan = planSave(root, set.values);
  }
  const VolumeIdentity stick = plan.folder.volume;
  telling_("seen", batch_words::stickSeen(root, stick), stickFields(root, stick));
  const bool go = batchWrites(plan, yes_);
  const BatchSet *held = run_.setHeldBy(stick);
  // A stick that is not written is let go before the technician is told to
  // take it out: the root held open would keep it busy.
  if (held || !go) plan.folder.root = HeldRoot();
  if (held) {
    telling_("refused", batch_words::alreadyHolds(*held),
             merged(setFields(*held, count()), stickFields(root, stick)));
    record_.add(*held, stick, "refused: already holds this set");
    return;
  }
  if (!go) {
    refuse(set, stick, root, plan);
    return;
  }
  save(set, stick, root, plan);
}

void Batch::refuse(const BatchSet &set, const VolumeIdentity &stick,
                   const std::filesystem::path &root, const SavePlan &plan) {
  const std::vector<PlanFinding> &findings =
      plan.verdict == SavePlan::Verdict::Refuse ? plan.refusals : plan.questions;
  std::string reason;
  for (const PlanFinding &finding : findings) {
    const std::string line = findingLine(finding);
    if (reason.empty()) reason = consoleWords(finding.fact);
    telling_.detail(line);
  }
  const bool notFat32 =
      plan.verdict == SavePlan::Verdict::Ask && plan.asks(PlanFinding::Kind::NotFat32);
  QJsonObject fields = merged(setFields(set, count()), stickFields(root, stick));
  fields.insert("reason", jsonText(reason));
  if (notFat32) fields.insert("format", jsonText(plan.format.name));
  telling_("refused", batch_words::setWaits(set, notFat32), fields);
  record_.add(set, stick, "refused: " + reason);
}

void Batch::save(const BatchSet &set, const VolumeIdentity &stick,
                 const std::filesystem::path &root, SavePlan &plan) {
  const SaveOutcome outcome = describeSave(saveTellingWhy(plan, held_), plan);
  // The root held open would keep the stick busy.
  plan.folder.root = HeldRoot();
  QJsonObject fields = merged(setFields(set, count()), stickFields(root, stick));
  toRemove_ = root;
  if (!outcome.saved()) {
    QJsonArray failures;
    for (const PlanFinding &refusal : outcome.refusals) telling_.detail(findingLine(refusal));
    if (!outcome.fact.empty()) telling_.detail(wordsLine(outcome.fact, outcome.advice));
    for (const FileOutcome &file : outcome.files) {
      if (file.checked()) continue;
      telling_.detail(consoleWords(file.words));
      failures.append(QJsonObject{{"name", jsonText(file.fileName)},
                                  {"written", file.written()},
                                  {"error", file.errorNumber},
                                  {"words", jsonText(consoleWords(file.reason))}});
    }
    fields.insert("files", failures);
    run_.failed(root, stick);
    telling_("failed", batch_words::failedOn(set, count(), root, stick), fields);
    record_.add(set, stick, "failed");
    return;
  }
  // Written because --yes said so: the set is right, the stick is not.
  if (outcome.savedOnAnotherFormat()) telling_.detail(wordsLine(outcome.fact, outcome.advice));
  // A batch asked to end does the least it still must: no eject.
  EjectOutcome eject{EjectResult::Failed, "not asked: the batch is ending"};
  if (held_.arrived().empty()) eject = ejectDriveHolding(root);
  const bool ejected = eject.result == EjectResult::Ejected;
  run_.saved(root, stick, ejected);
  fields.insert("ejected", ejected);
  fields.insert("eject", jsonText(ejectResultName(eject.result)));
  if (!eject.detail.empty()) fields.insert("ejectDetail", jsonText(eject.detail));
  const EjectWords words = ejectWords(eject);
  const std::string ejectLine = wordsLine(words.fact, words.advice);
  if (!ejected) fields.insert("ejectWords", jsonText(ejectLine));
  telling_("saved", batch_words::savedOn(set, count(), root, stick, ejected), fields);
  if (!ejected) telling_.detail(ejectLine);
  record_.add(set, stick, ejected ? "saved" : "saved, not ejected");
}

void Batch::summarize(const std::string &signal) {
  if (!signal.empty())
    telling_("ended", batch_words::endedBy(signal), {{"signal", jsonText(signal)}});
  QJsonArray sets;
  for (std::size_t i = 0; i < run_.sets().size(); ++i) {
    const BatchSet &set = run_.sets()[i];
    const SetOutcome &outcome = run_.outcomes()[i];
    QJsonObject fields = setFields(set, count());
    const char *result = outcome.result == SetOutcome::Result::Saved    ? "saved"
                         : outcome.result == SetOutcome::Result::Failed ? "failed"
                                                                        : "notDone";
    fields.insert("result", QString::fromLatin1(result));
    if (outcome.result != SetOutcome::Result::NotDone) {
      fields = merged(fields, stickFields(outcome.root, outcome.stick));
      fields.insert("ejected", outcome.ejected);
    }
    fields.remove("of");
    sets.append(fields);
  }
  const Words notSaved = batch_words::notSaved(run_);
  QJsonObject summary{{"saved", static_cast<qint64>(run_.savedCount())},
                      {"of", static_cast<qint64>(count())},
                      {"sets", sets}};
  if (!signal.empty()) summary.insert("signal", jsonText(signal));
  telling_("summary", batch_words::summaryHead(run_), summary);
  for (std::size_t i = 0; i < run_.sets().size(); ++i)
    telling_.detail(consoleWords(batch_words::summaryLine(run_.sets()[i], run_.outcomes()[i])));
  if (*notSaved.text != '\0') telling_.detail(consoleWords(notSaved));
}

int runBatch(const ParsedArguments &arguments) {
  int status = ExitUsage;
  std::optional<BatchSets> sets = setsAsked(arguments, status);
  if (!sets) return status;
  if (!sets->refusals.empty()) {
    for (const BatchRefusal &refusal : sets->refusals) {
      std::string line = consoleWords(refusal.where);
      if (!line.empty()) line += ' ';
      printMessage(line + consoleWords(refusal.fact));
    }
    printMessage("nothing written");
    return ExitUsage;
  }
  Batch batch(arguments, std::move(*sets));
  if (batch.recordFailed()) {
    printMessage("cannot write the record " +
                 quotedPath(pathText(pathFromArgument(*arguments.value("record")))) +
                 "; nothing written");
    return ExitUsage;
  }
  return batch.run();
}

}  // namespace

const Command BatchCommand{
    "batch",
    "",
    "prepare one stick per modulator, one after another",
    "Prepare a rack's worth of sticks: one set of values per modulator, each\n"
    "written to its own stick, in the order the sticks are inserted. The sets are\n"
    "the profiles of --profiles (1-8, or 1-4,7,9-12: profile n gives \"TV ZEK n\",\n"
    "Service ID n, TS ID 2209+n), or the rows of --plan FILE, a CSV file as a\n"
    "spreadsheet saves it (\"CSV UTF-8\"; comma or semicolon): a header row naming a\n"
    "column profile, or name, sid and tsid (values beside a profile override it),\n"
    "and an optional note, such as \"Rack A, slot 3\". Every set is checked as\n"
    "'write' checks its values before any stick is touched: a bad row is named with\n"
    "its column and nothing is written (exit status 2). On a terminal with neither\n"
    "option, the profiles are asked for.\n"
    "\n"
    "For each set it says which stick it waits for and takes the next stick that\n"
    "is mounted after it began (sticks already in are named, not taken). The set is\n"
    "saved as by 'write' (every refusal and question of write applies: a stick that\n"
    "is not FAT32 is taken only with --yes, else the set waits for the next stick),\n"
    "read back and checked; the stick is then ejected as by 'eject' and must be\n"
    "taken out before the next set. A stick that already received a set in this\n"
    "batch, known by its file system's serial number, is not written again.\n"
    "\n"
    "At the end a summary names each set, its stick's label and serial and the\n"
    "result; the exit status is 0 when every set was saved and checked, else 1, with\n"
    "the sets to run again. An interrupt, terminate or hang-up signal between\n"
    "sticks ends the batch at once with the summary; during a save it waits until\n"
    "the set is written and checked. With --json each event (present, waiting,\n"
    "seen, refused, saved, failed, removed, ended, summary) is one JSON object on a\n"
    "line of its own. --record FILE appends one CSV line per stick: the time (UTC),\n"
    "the set, its values and note, the stick's label and serial, and the result.\n",
    Options,
    runBatch};

}  // namespace kestran::cli
