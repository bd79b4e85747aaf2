// The held root on Windows: the root's path and the serial number of its
// volume, checked again for each file.
#include "platform/held_root.h"

#include "platform/error_number.h"
#include "platform/path_form.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <optional>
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
std::optional<std::wstring> volumeFolderOf(const std::filesystem::path &path) {
  QuietDriveErrors quiet;
  std::vector<wchar_t> volume(path.native().size() + MAX_PATH + 1, L'\0');
  if (!GetVolumePathNameW(path.c_str(), volume.data(), static_cast<DWORD>(volume.size())))
    return std::nullopt;
  return std::wstring(volume.data());
}

std::optional<std::uint32_t> volumeSerialOf(const std::filesystem::path &path) {
  const std::optional<std::wstring> volume = volumeFolderOf(path);
  if (!volume) return std::nullopt;
  QuietDriveErrors quiet;
  DWORD serial = 0;
  if (!GetVolumeInformationW(volume->c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
    return std::nullopt;
  return static_cast<std::uint32_t>(serial);
}

// Attributes of a name that must never be opened as a parameter file: a link
// or other reparse point, a folder, a device.
constexpr DWORD NotAPlainFile =
    FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;

// The bytes of a cluster of the volume at `root`, and of a sector.
struct VolumeUnits {
  std::uint64_t cluster = 0;
  std::uint64_t sector = 0;
};
VolumeUnits unitsOf(const std::filesystem::path &root) {
  QuietDriveErrors quiet;
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
  if (!GetDiskFreeSpaceW(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                         &clusters))
    return {};
  return {std::uint64_t{sectorsPerCluster} * bytesPerSector, bytesPerSector};
}

// A name for the save lock of the volume at `root` that every process of this
// computer derives alike: the volume's GUID name where Windows gives one,
// else its serial number, else the folder it is mounted at.
std::wstring saveLockName(const std::filesystem::path &root,
                          const std::optional<std::uint32_t> &serial) {
  std::wstring id;
  if (const std::optional<std::wstring> folder = volumeFolderOf(root)) {
    wchar_t volume[MAX_PATH + 1] = {};
    if (GetVolumeNameForVolumeMountPointW(folder->c_str(), volume, MAX_PATH + 1))
      id = volume;
    else if (serial)
      id = std::to_wstring(*serial);
    else
      id = *folder;
  } else {
    id = root.native();
  }
  // Kernel object names take no backslash after the namespace.
  std::replace(id.begin(), id.end(), L'\\', L'_');
  std::transform(id.begin(), id.end(), id.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return L"Global\\KestranParameterSave_" + id;
}

}  // namespace

// The root held by its path, and the serial number of its volume when the
// system tells it, checked again around each file.
struct HeldRoot::Hold {
  std::optional<std::uint32_t> volumeSerial;
};

void HeldRoot::LetGo::operator()(Hold *hold) const { delete hold; }

HeldRoot HeldRoot::open(const std::filesystem::path &folder) {
  // Nothing is refused here: a drive that cannot be reached makes each file
  // fail with the system's own reason when it is created.
  HeldRoot root;
  root.path_ = folder;
  root.hold_.reset(new Hold{volumeSerialOf(folder)});
  return root;
}

HeldRoot HeldRoot::openDriveRootOf(const std::filesystem::path &chosen) {
  if (const std::optional<std::filesystem::path> drive = drivePrefixOf(chosen)) return open(*drive);
  // A network share or another path without a drive letter.
  if (const std::optional<std::wstring> volume = volumeFolderOf(chosen))
    return open(std::filesystem::path(*volume));
  return open(chosen);
}

bool HeldRoot::holdsFileSystemOf(const std::filesystem::path &other) const {
  if (!hold_) return false;
  if (hold_->volumeSerial) return volumeSerialOf(other) == hold_->volumeSerial;
  // A volume that gives no serial (some network and emulated drives): the
  // same folder of mounting is the same volume.
  const std::optional<std::wstring> mine = volumeFolderOf(path_);
  const std::optional<std::wstring> theirs = volumeFolderOf(other);
  return mine && theirs &&
         CompareStringOrdinal(mine->c_str(), -1, theirs->c_str(), -1, TRUE) == CSTR_EQUAL;
}

FileWriteResult HeldRoot::writeFile(std::string_view fileName, std::string_view content) const {
  if (!hold_) return {openError_};
  // Another medium now answering to the same drive letter is another file
  // system, and so is a medium that was not there when the root was chosen.
  if (const std::optional<std::uint32_t> now = volumeSerialOf(path_);
      now && now != hold_->volumeSerial)
    return {io_error::InvalidDrive};

  // The file names are ASCII.
  const std::filesystem::path file = path_ / std::wstring(fileName.begin(), fileName.end());
  // The name is looked at before it is opened: a device or a link at the
  // name is refused without opening it.
  if (const DWORD attributes = GetFileAttributesW(file.c_str());
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & NotAPlainFile) != 0)
    return {io_error::AccessDenied};
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself instead of its target, so
  // the check below can refuse it before anything is truncated.
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    return {inOutErrorFromWindowsCode(code), systemReasonOfWindowsCode(code)};
  }
  // OPEN_ALWAYS says whether the file stood there before.
  const bool created = GetLastError() != ERROR_ALREADY_EXISTS;

  // A hard link would carry the new bytes to a second file of the stick.
  BY_HANDLE_FILE_INFORMATION info{};
  const bool regular = GetFileType(handle) == FILE_TYPE_DISK &&
                       GetFileInformationByHandle(handle, &info) &&
                       (info.dwFileAttributes & NotAPlainFile) == 0 && info.nNumberOfLinks <= 1;
  if (!regular) {
    CloseHandle(handle);
    return {io_error::AccessDenied};
  }
  if (hold_->volumeSerial && info.dwVolumeSerialNumber != *hold_->volumeSerial) {
    CloseHandle(handle);
    return {io_error::InvalidDrive};
  }
  // Only a file that holds something is cut: a new one is empty already.
  // (Wine cuts a file by writing a byte and cutting that off, which fusefat,
  // a FAT driver of FUSE, answers by shifting the bytes written next.)
  const bool holdsBytes = info.nFileSizeHigh != 0 || info.nFileSizeLow != 0;
  if (holdsBytes && !SetEndOfFile(handle)) {
    const DWORD code = GetLastError();
    CloseHandle(handle);
    return {inOutErrorFromWindowsCode(code), systemReasonOfWindowsCode(code), created};
  }

  // The first call that fails says why; the number stays "Disk Full".
  DWORD failure = 0;
  std::string_view rest = content;
  while (failure == 0 && !rest.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr))
      failure = GetLastError();
    else if (written == 0)
      failure = ERROR_WRITE_FAULT;
    else
      rest.remove_prefix(written);
  }
  if (!FlushFileBuffers(handle) && failure == 0) failure = GetLastError();
  if (!CloseHandle(handle) && failure == 0) failure = GetLastError();
  if (failure == 0) return {};
  return {io_error::DiskFull, systemReasonOfWindowsCode(failure), true};
}

FileReadResult HeldRoot::readBack(std::string_view fileName, std::size_t limit) const {
  if (!hold_) return {openError_, {}};
  if (const std::optional<std::uint32_t> now = volumeSerialOf(path_);
      now && now != hold_->volumeSerial)
    return {io_error::InvalidDrive, {}};
  const std::filesystem::path file = path_ / std::wstring(fileName.begin(), fileName.end());
  // Unbuffered, the read comes from the device, not from the system's cache
  // of the write; it must then be whole sectors into sector-aligned memory.
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_NO_BUFFERING | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {inOutErrorFromWindowsCode(GetLastError()), {}};
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & NotAPlainFile) != 0) {
    CloseHandle(handle);
    return {io_error::AccessDenied, {}};
  }

  // A page is a whole number of sectors on every usual disk, and VirtualAlloc
  // gives page-aligned memory.
  const std::uint64_t sector = std::max<std::uint64_t>(unitsOf(path_).sector, 4096);
  // An unbuffered read takes whole sectors.
  const std::uint64_t wanted = std::max<std::uint64_t>(limit, 1);
  const std::size_t span = static_cast<std::size_t>((wanted + sector - 1) / sector * sector);
  void *buffer = VirtualAlloc(nullptr, span, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!buffer) {
    CloseHandle(handle);
    return {inOutErrorFromWindowsCode(GetLastError()), {}};
  }
  FileReadResult result;
  std::size_t filled = 0;
  while (filled < limit) {
    DWORD got = 0;
    const DWORD ask = static_cast<DWORD>(span - filled);
    if (!ReadFile(handle, static_cast<char *>(buffer) + filled, ask, &got, nullptr)) {
      result.errorNumber = inOutErrorFromWindowsCode(GetLastError());
      break;
    }
    if (got == 0) break;
    filled += got;
    if (got % sector != 0) break;  // the end of the file
  }
  result.bytes.assign(static_cast<const char *>(buffer), std::min(filled, limit));
  VirtualFree(buffer, 0, MEM_RELEASE);
  CloseHandle(handle);
  return result;
}

NameLook HeldRoot::lookAt(std::string_view fileName) const {
  if (!hold_) return {NameKind::Unknown, openError_};
  const std::filesystem::path file = path_ / std::wstring(fileName.begin(), fileName.end());
  QuietDriveErrors quiet;
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) return {NameKind::Absent};
    return {NameKind::Unknown, inOutErrorFromWindowsCode(code)};
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return {NameKind::Link};
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {NameKind::Folder};
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return {NameKind::Special};
  // Opened for its attributes only, which reads and changes nothing, to
  // count its names and learn its volume.
  HANDLE handle = CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return {NameKind::Unknown, inOutErrorFromWindowsCode(GetLastError())};
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known =
      GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  if (!known) return {NameKind::Special};
  if (hold_->volumeSerial && info.dwVolumeSerialNumber != *hold_->volumeSerial)
    return {NameKind::OtherFileSystem};
  if (info.nNumberOfLinks > 1) return {NameKind::SecondName};
  return {NameKind::PlainFile};
}

std::optional<FileSystemRoom> HeldRoot::room() const {
  if (!hold_) return std::nullopt;
  QuietDriveErrors quiet;
  // A drive mapped to a file system that tells no size (a FUSE one, some
  // network shares) reports 0 total bytes: that size is unknown, not full.
  ULARGE_INTEGER available{};
  ULARGE_INTEGER total{};
  if (!GetDiskFreeSpaceExW(path_.c_str(), &available, &total, nullptr)) return std::nullopt;
  return FileSystemRoom{total.QuadPart, available.QuadPart, unitsOf(path_).cluster};
}

std::optional<std::uint64_t> HeldRoot::sizeOfFileAt(std::string_view fileName) const {
  if (!hold_) return std::nullopt;
  QuietDriveErrors quiet;
  const std::filesystem::path path = path_ / std::wstring(fileName.begin(), fileName.end());
  WIN32_FILE_ATTRIBUTE_DATA existing{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &existing) ||
      (existing.dwFileAttributes & NotAPlainFile) != 0)
    return std::nullopt;
  return (std::uint64_t{existing.nFileSizeHigh} << 32) | existing.nFileSizeLow;
}

// The save lock: the volume's named mutex, owned by the thread that took it.
struct SaveLock::Hold {
  HANDLE mutex;
};

void SaveLock::LetGo::operator()(Hold *hold) const {
  ReleaseMutex(hold->mutex);
  CloseHandle(hold->mutex);
  delete hold;
}

SaveLock HeldRoot::lockForSave(std::chrono::milliseconds wait) const {
  SaveLock lock;
  if (!hold_) return lock;
  // A named mutex per volume: every process of this computer that saves to
  // the stick asks for the same one, and Windows frees it if its holder
  // dies. Nothing is written on the stick for it.
  const std::wstring name = saveLockName(path_, hold_->volumeSerial);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (!mutex) return lock;
  switch (WaitForSingleObject(mutex, static_cast<DWORD>(wait.count()))) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:  // its holder ended without releasing it
      lock.state_ = SaveLock::State::Held;
      lock.hold_.reset(new SaveLock::Hold{mutex});
      return lock;
    case WAIT_TIMEOUT:
      lock.state_ = SaveLock::State::Busy;
      break;
    default:
      break;
  }
  CloseHandle(mutex);
  return lock;
}

}  // namespace kestran
