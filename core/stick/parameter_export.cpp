#include "core/stick/parameter_export.h"

#include "core/stick/io_error.h"
#include "core/stick/stick_room.h"

#include <algorithm>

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
  if (root.openError() == 0) {
    report.refusals = lookBeforeWriting(root);
    if (!report.refusals.empty()) return report;
  }
  if (root.openError() == 0 && !hasRoomFor(root, plannedFiles(contents))) {
    for (std::string_view name : ParameterFileNames) fail(name, io_error::DiskFull, false);
    return report;
  }

  std::vector<std::size_t> written;
  for (std::size_t i = 0; i < ParameterFileNames.size(); ++i) {
    const FileWriteResult result = root.writeFile(ParameterFileNames[i], contents[i]);
    if (result.ok())
      written.push_back(i);
    else
      fail(ParameterFileNames[i], result.errorNumber, false);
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
