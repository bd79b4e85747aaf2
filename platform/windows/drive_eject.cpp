// Windows: the steps of the shell's "Eject": lock and dismount the volume so
// no program keeps writing to it, then ask the configuration manager to eject
// the disk, which the Plug and Play manager may refuse (a veto) while a
// handle on it is open. Plain Win32, no Qt.
#include "platform/drive_eject.h"

#include "platform/windows/wide_text.h"

#include <windows.h>
// After windows.h:
#include <cfgmgr32.h>
#include <setupapi.h>
#include <winioctl.h>

#include <cstddef>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

namespace kestran {
namespace {

// GUID_DEVINTERFACE_DISK, spelled out so that no GUID library has to define it.
constexpr GUID DiskInterface{
    0x53f56307, 0xb6bf, 0x11d0, {0x94, 0xf2, 0x00, 0xa0, 0xc9, 0x1e, 0xfb, 0x8b}};

// The lock fails while a program has a file open; such handles are often
// closed a moment later (an indexer, an antivirus scan), so try for 2 s.
constexpr int LockAttempts = 20;
constexpr DWORD LockPauseMs = 100;
// A veto may be a passing handle too.
constexpr int EjectAttempts = 3;
constexpr DWORD EjectPauseMs = 500;

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { close(); }
  Handle(const Handle &) = delete;
  Handle &operator=(const Handle &) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  void close() {
    if (valid()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

class DeviceInfoList {
 public:
  explicit DeviceInfoList(HDEVINFO list) : list_(list) {}
  ~DeviceInfoList() {
    if (valid()) SetupDiDestroyDeviceInfoList(list_);
  }
  DeviceInfoList(const DeviceInfoList &) = delete;
  DeviceInfoList &operator=(const DeviceInfoList &) = delete;
  bool valid() const { return list_ != INVALID_HANDLE_VALUE; }
  HDEVINFO get() const { return list_; }

 private:
  HDEVINFO list_;
};

std::string systemMessage(DWORD code) {
  wchar_t *buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
  std::string message = length ? utf8FromWide(buffer) : std::string();
  if (buffer) LocalFree(buffer);
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
    message.pop_back();
  return message.empty() ? "system error " + std::to_string(code) : message;
}

EjectOutcome outcomeOfError(DWORD code) {
  switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
      return {EjectResult::NotAllowed, systemMessage(code)};
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
      return {EjectResult::Busy, systemMessage(code)};
    default:
      return {EjectResult::Failed, systemMessage(code)};
  }
}

// "E:" for a root that starts with a drive letter and a colon.
std::optional<std::wstring> driveLetter(const std::filesystem::path &root) {
  const std::wstring &native = root.native();
  if (native.size() < 2 || native[1] != L':' || !std::iswalpha(native[0])) return std::nullopt;
  return native.substr(0, 2);
}

Handle openVolume(const std::wstring &drive, DWORD access) {
  const std::wstring device = L"\\\\.\\" + drive;
  return Handle(CreateFileW(device.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr));
}

bool ioControl(HANDLE device, DWORD code, void *in, DWORD inSize, void *out, DWORD outSize) {
  DWORD returned = 0;
  return DeviceIoControl(device, code, in, inSize, out, outSize, &returned, nullptr) != FALSE;
}

std::optional<STORAGE_DEVICE_NUMBER> deviceNumber(HANDLE device) {
  STORAGE_DEVICE_NUMBER number{};
  if (!ioControl(device, IOCTL_STORAGE_GET_DEVICE_NUMBER, nullptr, 0, &number, sizeof number))
    return std::nullopt;
  return number;
}

// Removable media, or a disk on USB: some sticks and every USB hard disk
// call themselves fixed disks.
bool isRemovableDisk(HANDLE volume, UINT driveType) {
  if (driveType == DRIVE_REMOVABLE) return true;
  if (driveType != DRIVE_FIXED) return false;
  STORAGE_PROPERTY_QUERY query{};
  query.PropertyId = StorageDeviceProperty;
  query.QueryType = PropertyStandardQuery;
  STORAGE_DEVICE_DESCRIPTOR descriptor{};
  if (!ioControl(volume, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &descriptor,
                 sizeof descriptor))
    return false;
  return descriptor.RemovableMedia || descriptor.BusType == BusTypeUsb;
}

// The device node of the disk that holds the volume: the present disk whose
// device number is the volume's.
DEVINST diskDeviceNode(const STORAGE_DEVICE_NUMBER &wanted) {
  const DeviceInfoList disks(SetupDiGetClassDevsW(&DiskInterface, nullptr, nullptr,
                                                  DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
  if (!disks.valid()) return 0;
  SP_DEVICE_INTERFACE_DATA interfaceData{};
  interfaceData.cbSize = sizeof interfaceData;
  for (DWORD index = 0;
       SetupDiEnumDeviceInterfaces(disks.get(), nullptr, &DiskInterface, index, &interfaceData);
       ++index) {
    DWORD size = 0;
    SetupDiGetDeviceInterfaceDetailW(disks.get(), &interfaceData, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
    std::vector<std::byte> buffer(size);
    auto *detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W *>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    SP_DEVINFO_DATA deviceData{};
    deviceData.cbSize = sizeof deviceData;
    if (!SetupDiGetDeviceInterfaceDetailW(disks.get(), &interfaceData, detail, size, nullptr,
                                          &deviceData))
      continue;
    // No access rights needed to ask a disk its number.
    const Handle disk(CreateFileW(detail->DevicePath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
    if (!disk.valid()) continue;
    const auto number = deviceNumber(disk.get());
    if (number && number->DeviceType == wanted.DeviceType &&
        number->DeviceNumber == wanted.DeviceNumber)
      return deviceData.DevInst;
  }
  return 0;
}

EjectOutcome outcomeOfVeto(PNP_VETO_TYPE veto, const wchar_t *vetoName) {
  std::string detail = utf8FromWide(vetoName);
  switch (veto) {
    case PNP_VetoOutstandingOpen:
    case PNP_VetoNonDisableable:
    case PNP_VetoPendingClose:
      return {EjectResult::Busy, detail.empty() ? "a program is using the disk" : detail};
    case PNP_VetoInsufficientRights:
      return {EjectResult::NotAllowed, detail};
    case PNP_VetoIllegalDeviceRequest:
    case PNP_VetoInsufficientPower:
      return {EjectResult::NotEjectable, detail};
    default:
      return {EjectResult::Failed,
              detail.empty() ? "the system refused to eject the disk" : "refused by " + detail};
  }
}

}  // namespace

bool canEjectDriveHolding(const std::filesystem::path &root) {
  const auto drive = driveLetter(root);
  if (!drive) return false;
  const UINT type = GetDriveTypeW((*drive + L"\\").c_str());
  // Asking for the device's properties needs no access rights.
  const Handle volume = openVolume(*drive, 0);
  return volume.valid() && isRemovableDisk(volume.get(), type) && deviceNumber(volume.get());
}

EjectOutcome ejectDriveHolding(const std::filesystem::path &root) {
  const auto drive = driveLetter(root);
  if (!drive) return {EjectResult::NotEjectable, "not a drive letter: " + root.string()};
  const UINT type = GetDriveTypeW((*drive + L"\\").c_str());

  Handle volume = openVolume(*drive, GENERIC_READ | GENERIC_WRITE);
  if (!volume.valid()) return outcomeOfError(GetLastError());
  if (!isRemovableDisk(volume.get(), type))
    return {EjectResult::NotEjectable, "not a removable disk"};
  const auto number = deviceNumber(volume.get());
  if (!number) return {EjectResult::NotEjectable, systemMessage(GetLastError())};

  FlushFileBuffers(volume.get());
  bool locked = false;
  DWORD lockError = ERROR_SUCCESS;
  for (int attempt = 0; attempt < LockAttempts && !locked; ++attempt) {
    if (attempt > 0) Sleep(LockPauseMs);
    locked = ioControl(volume.get(), FSCTL_LOCK_VOLUME, nullptr, 0, nullptr, 0);
    if (!locked) lockError = GetLastError();
    // Only an open file makes waiting worth it.
    if (!locked && lockError != ERROR_ACCESS_DENIED && lockError != ERROR_SHARING_VIOLATION) break;
  }
  if (!locked) {
    // With the volume opened for writing, "access denied" here means open files.
    if (lockError == ERROR_ACCESS_DENIED || lockError == ERROR_SHARING_VIOLATION)
      return {EjectResult::Busy, systemMessage(lockError)};
    return outcomeOfError(lockError);
  }
  if (!ioControl(volume.get(), FSCTL_DISMOUNT_VOLUME, nullptr, 0, nullptr, 0))
    return outcomeOfError(GetLastError());
  // Undo a "prevent removal" some program may have asked for; not all drives know it.
  PREVENT_MEDIA_REMOVAL allow{};
  allow.PreventMediaRemoval = FALSE;
  ioControl(volume.get(), IOCTL_STORAGE_MEDIA_REMOVAL, &allow, sizeof allow, nullptr, 0);
  // Our own open handle would veto the eject.
  volume.close();

  const DEVINST disk = diskDeviceNode(*number);
  if (disk == 0) return {EjectResult::NotEjectable, "no disk device for this volume"};

  EjectOutcome outcome{EjectResult::Failed, {}};
  for (int attempt = 0; attempt < EjectAttempts; ++attempt) {
    if (attempt > 0) Sleep(EjectPauseMs);
    PNP_VETO_TYPE veto = PNP_VetoTypeUnknown;
    wchar_t vetoName[MAX_PATH] = {};
    const CONFIGRET result = CM_Request_Device_EjectW(disk, &veto, vetoName, MAX_PATH, 0);
    if (result == CR_SUCCESS && veto == PNP_VetoTypeUnknown) return {EjectResult::Ejected, {}};
    if (result == CR_ACCESS_DENIED) return {EjectResult::NotAllowed, "access denied"};
    outcome = veto != PNP_VetoTypeUnknown
                  ? outcomeOfVeto(veto, vetoName)
                  : EjectOutcome{EjectResult::Failed,
                                 "configuration manager error " + std::to_string(result)};
  }
  return outcome;
}

}  // namespace kestran
