#include "support/windows/wine_drive_letter.h"

#include <winioctl.h>

#include <QByteArray>
#include <QDir>

#include <cstring>
#include <vector>

namespace {

// Wine's own request to its mount manager (Wine's include/ddk/mountmgr.h):
// a letter, its type, and after the structure the Linux folder and device
// as byte strings, found by their offsets from its start. The type
// DRIVE_NO_ROOT_DIR takes the letter away.
struct UnixDrive {
  ULONG size;
  ULONG type;
  ULONG fsType;
  DWORD serial;
  ULONGLONG unixDevice;
  WCHAR letter;
  USHORT mountPointOffset;
  USHORT deviceOffset;
  USHORT labelOffset;
};
constexpr DWORD DefineUnixDrive = CTL_CODE(0x6d /* the mount manager's device type, 'm' */, 32,
                                           METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

using UnixFileName = char *(CDECL *)(LPCWSTR);

// Wine's kernel32 tells the Linux path of a Windows one; Windows' has no
// such export.
UnixFileName unixFileNameFunction() {
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  return kernel ? reinterpret_cast<UnixFileName>(
                      reinterpret_cast<void *>(GetProcAddress(kernel, "wine_get_unix_file_name")))
                : nullptr;
}

QString systemMessage(DWORD error) { return QStringLiteral("error %1").arg(error); }

QString sendDefinition(wchar_t letter, UINT type, const QByteArray &folder,
                       const QByteArray &device) {
  std::vector<char> request(sizeof(UnixDrive));
  UnixDrive drive{};
  drive.type = type;
  drive.letter = static_cast<WCHAR>(towlower(letter));
  const auto append = [&request](const QByteArray &text) {
    const auto offset = static_cast<USHORT>(request.size());
    request.insert(request.end(), text.constData(), text.constData() + text.size() + 1);
    return offset;
  };
  if (!folder.isEmpty()) drive.mountPointOffset = append(folder);
  if (!device.isEmpty()) drive.deviceOffset = append(device);
  drive.size = static_cast<ULONG>(request.size());
  std::memcpy(request.data(), &drive, sizeof drive);

  const HANDLE manager =
      CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (manager == INVALID_HANDLE_VALUE)
    return QStringLiteral("cannot open the mount manager: ") + systemMessage(GetLastError());
  DWORD returned = 0;
  const BOOL done = DeviceIoControl(manager, DefineUnixDrive, request.data(), drive.size, nullptr,
                                    0, &returned, nullptr);
  const DWORD error = GetLastError();
  CloseHandle(manager);
  return done ? QString()
              : QStringLiteral("the mount manager refused drive %1: %2")
                    .arg(QChar(letter))
                    .arg(systemMessage(error));
}

}  // namespace

QString WineDriveLetter::whyUnavailable() {
  if (!unixFileNameFunction())
    return QStringLiteral(
        "not under Wine: only Wine's mount manager gives a folder a drive "
        "letter while programs run");
  return {};
}

wchar_t WineDriveLetter::freeLetter() {
  const DWORD used = GetLogicalDrives();
  for (int i = 25; i >= 3; --i)
    if ((used & (1u << i)) == 0) return static_cast<wchar_t>(L'A' + i);
  return 0;
}

WineDriveLetter::WineDriveLetter(wchar_t letter, UINT type, const QString &folder,
                                 const QString &device)
    : letter_(letter) {
  const UnixFileName unixFileName = unixFileNameFunction();
  if (!unixFileName) {
    error_ = whyUnavailable();
    return;
  }
  char *unixFolder =
      unixFileName(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(folder).utf16()));
  if (!unixFolder) {
    error_ = QStringLiteral("Wine knows no Linux path for %1").arg(folder);
    return;
  }
  const QByteArray unixPath(unixFolder);
  HeapFree(GetProcessHeap(), 0, unixFolder);
  error_ = sendDefinition(letter, type, unixPath, device.toLocal8Bit());
  defined_ = error_.isEmpty();
}

WineDriveLetter::~WineDriveLetter() {
  if (defined_) remove();
}

QString WineDriveLetter::root() const { return QString(QChar(letter_)) + QStringLiteral(":\\"); }

QString WineDriveLetter::takeAway(wchar_t letter) {
  return sendDefinition(letter, DRIVE_NO_ROOT_DIR, {}, {});
}

bool WineDriveLetter::remove() {
  error_ = takeAway(letter_);
  defined_ = !error_.isEmpty();
  return error_.isEmpty();
}
