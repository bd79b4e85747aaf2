/*
 * Writes the three parameter files to the root of a drive, reports on each and ejects the drive if
 * asked. Control passes a row of gates, each of which can end the run: the values, the folder,
 * consent for the system disk, then the lock of the save. Only after them are the results printed,
 * from the contents and the list of failures that the save returns. Ejecting comes last and needs
 * a complete save. The gates before the save return ExitUsage, a failure from the save onwards
 * ExitFailed.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/eject.h"
#include "cli/folder_operand.h"
#include "cli/json.h"
#include "cli/value_options.h"
#include "cli/visible_text.h"
#include "core/stick/io_error.h"
#include "core/stick/parameter_export.h"
#include "core/stick/parameter_files.h"
#include "core/parameters/profile.h"

#include <QJsonArray>

#include <algorithm>
#include <array>

namespace kestran::cli {
namespace {

constexpr std::array<OptionSpec, 7> Options{
    OptionSpec{"profile", 'p', "N", "start from the values of profile N (1-99; default 1)"},
    OptionSpec{"name", 'n', "TEXT", "service name (at most 11 characters)"},
    OptionSpec{"tsid", 't', "N", "TS ID (1-9999, at most 4 characters)"},
    OptionSpec{"sid", 's', "N", "Service ID (1-9999, at most 4 characters)"},
    OptionSpec{"yes", 'y', "", "write even when FOLDER is on the system disk"},
    OptionSpec{"eject", 'e', "", "eject the drive once all three files are written"},
    JsonOption};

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

// Returns null when the file did not fail. Otherwise the pointer leads into the given vector and
// is valid only while that vector lives unchanged.
const FailedFile *failureOf(const std::vector<FailedFile> &failures, std::string_view name) {
  const auto found = std::find_if(failures.begin(), failures.end(), [&](const FailedFile &failure) {
    return failure.fileName == name;
  });
  return found == failures.end() ? nullptr : &*found;
}

std::string resultText(const std::string &root, const ParameterContents &contents,
                       const std::vector<FailedFile> &failures) {
  // A file that was written but did not read back as written is no file the
  // modulator can trust: it counts as not written.
  std::string text;
  // The contents share the index of ParameterFileNames, but failures are looked up by name,
  // because that list holds only the files that failed.
  for (std::size_t i = 0; i < ParameterFileNames.size(); ++i) {
    const std::string_view name = ParameterFileNames[i];
    const FailedFile *failed = failureOf(failures, name);
    text += std::string(name) + ": ";
    if (!failed)
      text +=
          "written \"" + (i == 0 ? visibleName(contents[i]) : visibleBytes(contents[i])) + "\"\n";
    else
      text += "not written: " + inOutErrorMessage(failed->errorNumber) + " (error " +
              std::to_string(failed->errorNumber) + ")\n";
  }
  // The count is right only if the list names each failed file once: with one entry, 3 - 1 gives
  // "2 of 3 files written".
  const std::size_t written = ParameterFileNames.size() - failures.size();
  if (failures.empty())
    return text + "All 3 files written to " + visiblePath(root) + ".\n" +
           "All 3 files read back from the stick: they hold exactly these bytes.\n";
  return text + std::to_string(written) + " of 3 files written to " + visiblePath(root) + "; " +
         std::to_string(failures.size()) + " failed.\n";
}

// Gives the same facts as resultText. An item holds either "text" and "hex" or "error" and
// "message", so a script should look at "written" first.
std::string resultJson(const std::string &root, const ParameterContents &contents,
                       const std::vector<FailedFile> &failures) {
  QJsonArray items;
  for (std::size_t i = 0; i < ParameterFileNames.size(); ++i) {
    const std::string_view name = ParameterFileNames[i];
    const FailedFile *failed = failureOf(failures, name);
    QJsonObject item{{"name", jsonText(name)}, {"written", !failed}};
    if (!failed) {
      item.insert("text", jsonText(contents[i]));
      item.insert("hex", hexBytes(contents[i]));
    } else {
      item.insert("error", failed->errorNumber);
      item.insert("message", jsonText(inOutErrorMessage(failed->errorNumber)));
    }
    items.append(item);
  }
  // Made signed before the subtraction below, so that "written" is worked out in the signed type
  // that JSON numbers take.
  const auto failedCount = static_cast<qint64>(failures.size());
  return jsonLine({{"root", jsonText(root)},
                   {"rootHex", hexBytes(root)},
                   {"files", items},
                   {"written", static_cast<qint64>(ParameterFileNames.size()) - failedCount},
                   {"failed", failedCount},
                   {"checked", failures.empty()}});
}

// Needs at least one operand. The values are checked before the folder is resolved, so a refused
// value ends the run without looking at any drive.
int runWrite(const ParsedArguments &arguments) {
  const Values values = valuesFrom(arguments);
  if (!values.refusals.empty()) {
    // One message for each refusal, then a closing line that tells the user the stick is
    // unchanged.
    for (const std::string &refusal : values.refusals) printMessage(refusal);
    printMessage("nothing written");
    return ExitUsage;
  }

  std::optional<ChosenFolder> chosen =
      resolveFolderOperand(WriteCommand, arguments.operands.front());
  if (!chosen) return ExitUsage;
  const std::string rootText = pathText(chosen->root.path());
  // Kept for later: it decides here whether --yes is needed, and after the save it bars ejecting.
  const bool systemDisk = chosen->kind == RootKind::SystemDisk;
  if (systemDisk && !arguments.has("yes")) {
    // The window asks first; a script cannot be asked, so it must say so.
    const std::string shownText = pathText(chosen->shown);
    // When both texts are equal, the user named the root itself. Otherwise the message gives both
    // paths, since the files would land at the root and not in the folder that was named.
    if (shownText == rootText)
      printMessage(quotedPath(rootText) +
                   " is the root of the system disk, not a stick; --yes writes there");
    else
      printMessage(quotedPath(shownText) + " is not a mounted stick: the files would go to " +
                   quotedPath(rootText) + " on this computer; --yes writes there");
    printMessage("nothing written");
    return ExitUsage;
  }

  // The contents are built once and serve both the save and the report, so the report shows the
  // very bytes that were handed over for writing.
  const ParameterContents contents =
      buildParameterContents(values.serviceName, values.serviceId, values.tsId);
  const SaveReport report = saveParameterFiles(chosen->root, contents, nullptr);
  // Must come before the failures are counted: a busy save wrote nothing, and the count below
  // would be taken from a list that does not describe an attempt.
  if (report.busy) {
    printMessage("another save to " + quotedPath(rootText) +
                 " is running and did not end in time; nothing written");
    return ExitFailed;
  }
  // With one failure this is 2, and the note says that 2 of 3 files were written; with three
  // failures it is 0 and no note is made.
  const std::size_t written = ParameterFileNames.size() - report.failures.size();
  if (written > 0)
    noteDone(std::to_string(written) + " of 3 files were written to " + quotedPath(rootText) +
             " and stay written");
  printResult(arguments.has("json") ? resultJson(rootText, contents, report.failures)
                                    : resultText(rootText, contents, report.failures));
  // An incomplete save ends here, after its report was printed, so the drive is not ejected even
  // with --eject.
  if (!report.saved()) return ExitFailed;
  if (!arguments.has("eject")) return ExitOk;
  // --yes lets a script write to the system disk, never eject it.
  if (systemDisk) {
    // The files are already written at this point; only the eject is refused, and the exit status
    // tells the script that not all it asked for was done.
    printMessage(quotedPath(rootText) +
                 " is the root of the system disk, not a stick; not ejected");
    return ExitFailed;
  }
  // A stick whose files failed stays in for another try; this one is done.
  const std::filesystem::path root = chosen->root.path();
  // The path was copied out first, because reset() destroys the folder object it came from and
  // reportEject still needs it.
  chosen.reset();  // the root held open would keep the stick busy
  return reportEject(root, arguments.has("json"));
}

}  // namespace

const Command WriteCommand{
    "write",
    "FOLDER",
    "write the three files to the root of the drive holding FOLDER",
    "Write ProgName.txt, SID.txt and TSID.txt, in that order and with the bytes the\n"
    "editor window writes, to the root of the drive that holds FOLDER. The values\n"
    "start from the profile (default 1); the options override them. A refused\n"
    "value writes nothing (exit status 2), and so does a folder that only holds\n"
    "the mount points of drives (such as /media) or, without --yes, a folder on\n"
    "the system disk. A view of the system (/proc, /sys, /dev) is refused. The\n"
    "stick is locked for the save: another save to it waits up to 5 seconds,\n"
    "then fails (exit status 1). A stick without room for all three files fails\n"
    "before any old file is touched. Each file is tried whatever happened to the\n"
    "one before, then each is read back from the stick and compared; one line\n"
    "per file and a summary follow, and the exit status is 1 when a file could\n"
    "not be written or did not read back as written. With --eject, once all three\n"
    "are written and checked the drive is ejected as by 'kestran-params eject' (a\n"
    "second line, or with --json a second JSON object on a line of its own: JSON\n"
    "Lines), and the exit status is 1 when it was not; the system disk is never\n"
    "ejected.\n",
    Options,
    runWrite};

}  // namespace kestran::cli
