#include "cli/command.h"
#include "cli/console.h"
#include "cli/folder_operand.h"
#include "cli/json.h"
#include "cli/stick_report.h"
#include "cli/value_options.h"
#include "core/stick/stick_check.h"
#include "core/stick/stick_reading.h"

#include <array>

namespace kestran::cli {
namespace {

constexpr std::array<OptionDefinition, 1> Options{JsonOption};

int runShow(const ParsedArguments &arguments) {
  int refusedWith = ExitUsage;
  const std::optional<FolderCheck> check =
      resolveFolderOperand(ShowCommand, arguments.operands.front(), refusedWith);
  if (!check) return refusedWith;

  // Reading needs no held root: the files are only looked at.
  const std::filesystem::path &root = check->folder.root.path();
  const std::string rootText = pathText(root);
  StickReport report{
      rootText, check->folder.format, check->folder.volume, readStickFiles(root), {}};
  report.check = checkStickFiles(report.files);
  printResult(arguments.has("json") ? stickReportJson(report) : stickReportText(report));
  return report.ok() ? ExitOk : ExitFailed;
}

}  // namespace

const Command ShowCommand{
    "show",
    "FOLDER",
    "show what the modulator will read from the drive holding FOLDER",
    "Read ProgName.txt, SID.txt and TSID.txt at the root of the drive that holds\n"
    "FOLDER and show what the modulator will get, and the drive's format, label\n"
    "and serial number as the system names them; each blank that pads the service\n"
    "name to 11 bytes is shown as a middle dot. Every problem is flagged: a stick\n"
    "formatted other than as FAT32 (FAT16, exFAT, NTFS, ext4, ...), which the\n"
    "modulator does not read, or whose format could not be checked; whatever\n"
    "'kestran-params write' would refuse to write, and a missing file, a name that\n"
    "is not 11 bytes or not valid UTF-8 or holds a control character, an\n"
    "identifier that is not a whole number from 1 to 9999 or longer than 4\n"
    "characters, a line break, a byte-order mark, a file with a second name (a\n"
    "hard link, which the editor refuses to write). The exit status is 1 when\n"
    "there is a problem.\n",
    Options,
    runShow};

}  // namespace kestran::cli
