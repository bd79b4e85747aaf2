#include "core/stick/parameter_export.h"

#include "core/stick/io_error.h"
#include "core/stick/stick_room.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kestran {
namespace {

std::vector<PlannedFile> plannedFiles(const ParameterContents &contents) {
  std::vector<PlannedFile> files;
  for (std::size_t i = 0; i < ParameterFileNames.size(); ++i)
    files.push_back({ParameterFileNames[i], contents[i].size()});
  return files;
}

// The error number of a written file that reads back other than meant, 0
// when it reads back exactly.
int readBackError(const HeldRoot &root, std::string_view name, const std::string &meant) {
  // One byte more than meant tells a longer file from the right one.
  const FileReadResult read = root.readBack(name, meant.size() + 1);
  if (!read.ok()) return read.errorNumber;
  return read.bytes == meant ? 0 : io_error::ReadBackDiffers;
}

// What stood at a name before the first byte, looked at under the lock.
struct OldFile {
  NameKind kind = NameKind::Unknown;
  // The bytes of a plain file short enough to keep (KeptOldFileLimit).
  std::optional<std::string> bytes;
};

OldFile lookAtOldFile(const HeldRoot &root, std::string_view name) {
  OldFile old{root.lookAt(name).kind, std::nullopt};
  if (old.kind != NameKind::PlainFile) return old;
  FileReadResult read = root.readBack(name, KeptOldFileLimit + 1);
  if (read.ok() && read.bytes.size() <= KeptOldFileLimit) old.bytes = std::move(read.bytes);
  return old;
}

// What the file at `name` holds now, read from the stick.
FileHolds holdsNow(const HeldRoot &root, std::string_view name, const std::string &meant,
                   const OldFile &old) {
  const NameLook look = root.lookAt(name);
  if (look.kind == NameKind::Absent) return FileHolds::NoFile;
  if (look.kind != NameKind::PlainFile) return FileHolds::Unreadable;
  const std::size_t longest = std::max(meant.size(), old.bytes ? old.bytes->size() : 0);
  const FileReadResult read = root.readBack(name, longest + 1);
  if (!read.ok()) return FileHolds::Unreadable;
  if (old.bytes && read.bytes == *old.bytes) return FileHolds::OldBytes;
  if (read.bytes == meant) return FileHolds::NewBytes;
  if (read.bytes.empty()) return FileHolds::Empty;
  if (meant.compare(0, read.bytes.size(), read.bytes) == 0) return FileHolds::PartOfNew;
  return FileHolds::OtherBytes;
}

// What a file whose writing failed (`result`) holds now, its old bytes put
// back first where it was cut and they are known.
void findWhatStays(const HeldRoot &root, const FileWriteResult &result, const std::string &meant,
                   const OldFile &old, FailedFile &failed) {
  failed.reason = result.reason;
  failed.changed = result.changed;
  if (root.openError() != 0) {
    failed.holds = FileHolds::Unreadable;
    return;
  }
  if (!result.changed) {
    // Nothing of the file was touched: what the look found stands.
    failed.holds = old.kind == NameKind::Absent      ? FileHolds::NoFile
                   : old.kind == NameKind::PlainFile ? FileHolds::OldBytes
                                                     : holdsNow(root, failed.fileName, meant, old);
    return;
  }
  bool putBackReported = false;
  if (old.bytes) putBackReported = root.writeFile(failed.fileName, *old.bytes).ok();
  failed.holds = holdsNow(root, failed.fileName, meant, old);
  if (!old.bytes) return;
  if (failed.holds != FileHolds::OldBytes)
    failed.putBack = PutBack::Failed;
  else
    failed.putBack = putBackReported ? PutBack::Done : PutBack::Unconfirmed;
}

}  // namespace

std::size_t SaveReport::writtenCount() const {
  if (!touched()) return 0;
  std::size_t notWritten = 0;
  for (const FailedFile &failure : failures)
    if (!failure.written) ++notWritten;
  return ParameterFileNames.size() - notWritten;
}

SaveReport saveParameterFiles(const HeldRoot &root, const ParameterContents &contents,
                              const SaveHooks &hooks) {
  SaveReport report;
  const auto fail = [&](std::string_view name, int errorNumber, bool written) {
    report.failures.push_back({std::string(name), errorNumber, written});
  };
  const auto reached = [&](SaveStep step, std::string_view name) {
    if (hooks.progress) hooks.progress(step, name);
  };

  // Held until the last file is read back.
  reached(SaveStep::Locking, {});
  const SaveLock lock = root.lockForSave(hooks.lockWait);
  if (lock.state() == SaveLock::State::Busy) {
    report.busy = true;
    return report;
  }
  if (root.openError() == 0 && lock.state() == SaveLock::State::Unavailable) {
    report.lockUnavailable = true;
    return report;
  }
  reached(SaveStep::Locked, {});
  // What each name holds before the first byte: the old bytes to put back
  // if writing a file fails once it is cut.
  std::array<OldFile, ParameterFileNames.size()> old;
  if (root.openError() == 0) {
    report.refusals = lookBeforeWriting(root);
    if (!report.refusals.empty()) return report;
    for (std::size_t i = 0; i < ParameterFileNames.size(); ++i)
      old[i] = lookAtOldFile(root, ParameterFileNames[i]);
  }
  if (root.openError() == 0 && !hasRoomFor(root, plannedFiles(contents))) {
    for (std::size_t i = 0; i < ParameterFileNames.size(); ++i) {
      fail(ParameterFileNames[i], io_error::DiskFull, false);
      report.failures.back().reason = SystemReason::Full;
      report.failures.back().holds =
          old[i].kind == NameKind::Absent ? FileHolds::NoFile : FileHolds::OldBytes;
    }
    return report;
  }

  std::vector<std::size_t> written;
  for (std::size_t i = 0; i < ParameterFileNames.size(); ++i) {
    const FileWriteResult result = root.writeFile(ParameterFileNames[i], contents[i]);
    if (result.ok()) {
      written.push_back(i);
    } else {
      fail(ParameterFileNames[i], result.errorNumber, false);
      findWhatStays(root, result, contents[i], old[i], report.failures.back());
    }
    reached(SaveStep::FileWritten, ParameterFileNames[i]);
    if (hooks.afterFileWritten) hooks.afterFileWritten(ParameterFileNames[i]);
  }
  for (std::size_t i : written) {
    if (const int error = readBackError(root, ParameterFileNames[i], contents[i]))
      fail(ParameterFileNames[i], error, true);
    reached(SaveStep::FileReadBack, ParameterFileNames[i]);
  }

  // In file order, whichever step found each failure.
  std::stable_sort(
      report.failures.begin(), report.failures.end(), [](const FailedFile &a, const FailedFile &b) {
        const auto order = [](const FailedFile &f) {
          return std::find(ParameterFileNames.begin(), ParameterFileNames.end(), f.fileName) -
                 ParameterFileNames.begin();
        };
        return order(a) < order(b);
      });
  return report;
}

}  // namespace kestran
