// The held root on Windows: the root's path and the serial number of its
// volume, checked again for each file.
#include "export/held_root.h"

#include "export/drive_root.h"
#include "export/io_error.h"

#include <windows.h>

#include <string>
#include <vector>

namespace kestran {
namespace {

// Asking a drive without a medium for its volume must fail quietly, not put
// up the system's "insert a disk" box.
class QuietDriveErrors {
 public:
  QuietDriveErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {
    SetErrorMode(previous_ | SEM_FAILCRITICALERRORS);
  }
  ~QuietDriveErrors() { SetErrorMode(previous_); }
  QuietDriveErrors(const QuietDriveErrors &) = delete;
  QuietDriveErrors &operator=(const QuietDriveErrors &) = delete;

 private:
  UINT previous_;
};

// The folder at which the volume holding `path` is mounted ("E:\",
// "\\server\share\").
std::optional<std::wstring> VolumeFolderOf(const std::filesystem::path &path) {
  QuietDriveErrors quiet;
  std::vector<wchar_t> volume(path.native().size() + MAX_PATH + 1, L'\0');
  if (!GetVolumePathNameW(path.c_str(), volume.data(), static_cast<DWORD>(volume.size())))
    return std::nullopt;
  return std::wstring(volume.data());
}

std::optional<std::uint32_t> VolumeSerialOf(const std::filesystem::path &path) {
  const std::optional<std::wstring> volume = VolumeFolderOf(path);
  if (!volume) return std::nullopt;
  QuietDriveErrors quiet;
  DWORD serial = 0;
  if (!GetVolumeInformationW(volume->c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
    return std::nullopt;
  return static_cast<std::uint32_t>(serial);
}

}  // namespace

HeldRoot HeldRoot::Open(const std::filesystem::path &folder) {
  // Nothing is refused here: a drive that cannot be reached makes each file
  // fail with the system's own reason when it is created.
  HeldRoot root;
  root.path_ = folder;
  root.volumeSerial_ = VolumeSerialOf(folder);
  root.openError_ = 0;
  return root;
}

HeldRoot HeldRoot::OpenDriveRootOf(const std::filesystem::path &chosen) {
  if (const std::optional<std::filesystem::path> drive = DrivePrefixOf(chosen)) return Open(*drive);
  // A network share or another path without a drive letter.
  if (const std::optional<std::wstring> volume = VolumeFolderOf(chosen))
    return Open(std::filesystem::path(*volume));
  return Open(chosen);
}

HeldRoot::HeldRoot(HeldRoot &&other) noexcept
    : path_(std::move(other.path_)),
      openError_(other.openError_),
      volumeSerial_(other.volumeSerial_) {
  other.openError_ = io_error::FileNotFound;
}

HeldRoot &HeldRoot::operator=(HeldRoot &&other) noexcept {
  if (this != &other) {
    path_ = std::move(other.path_);
    openError_ = other.openError_;
    volumeSerial_ = other.volumeSerial_;
    other.openError_ = io_error::FileNotFound;
  }
  return *this;
}

HeldRoot::~HeldRoot() { release(); }

void HeldRoot::release() {}

bool HeldRoot::holdsFileSystemOf(const std::filesystem::path &other) const {
  if (openError_ != 0) return false;
  if (volumeSerial_) return VolumeSerialOf(other) == volumeSerial_;
  // A volume that gives no serial (some network and emulated drives): the
  // same folder of mounting is the same volume.
  const std::optional<std::wstring> mine = VolumeFolderOf(path_);
  const std::optional<std::wstring> theirs = VolumeFolderOf(other);
  return mine && theirs && CompareStringOrdinal(mine->c_str(), -1, theirs->c_str(), -1, TRUE) == CSTR_EQUAL;
}

FileWriteResult HeldRoot::writeFile(std::string_view fileName, std::string_view content) const {
  if (openError_ != 0) return {openError_};
  // Another medium now answering to the same drive letter is another file
  // system, and so is a medium that was not there when the root was chosen.
  if (const std::optional<std::uint32_t> now = VolumeSerialOf(path_); now && now != volumeSerial_)
    return {io_error::InvalidDrive};

  // The file names are ASCII.
  const std::filesystem::path file = path_ / std::wstring(fileName.begin(), fileName.end());
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself instead of its target, so
  // the check below can refuse it before anything is truncated.
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {InOutErrorFromWindowsCode(GetLastError())};

  BY_HANDLE_FILE_INFORMATION info{};
  const bool regular = GetFileType(handle) == FILE_TYPE_DISK &&
                       GetFileInformationByHandle(handle, &info) &&
                       (info.dwFileAttributes &
                        (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
  if (!regular) {
    CloseHandle(handle);
    return {io_error::AccessDenied};
  }
  if (volumeSerial_ && info.dwVolumeSerialNumber != *volumeSerial_) {
    CloseHandle(handle);
    return {io_error::InvalidDrive};
  }
  if (!SetEndOfFile(handle)) {
    const DWORD code = GetLastError();
    CloseHandle(handle);
    return {InOutErrorFromWindowsCode(code)};
  }

  bool handedOver = true;
  std::string_view rest = content;
  while (handedOver && !rest.empty()) {
    DWORD written = 0;
    handedOver = WriteFile(handle, rest.data(), static_cast<DWORD>(rest.size()), &written,
                           nullptr) &&
                 written > 0;
    rest.remove_prefix(handedOver ? written : rest.size());
  }
  handedOver = FlushFileBuffers(handle) && handedOver;
  handedOver = CloseHandle(handle) && handedOver;
  return {handedOver ? 0 : io_error::DiskFull};
}

}  // namespace kestran
