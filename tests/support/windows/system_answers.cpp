#include "support/system_answers.h"

#include <windows.h>

// Path not found, where POSIX systems say a file is not found.
int missingFolderErrorNumber() { return 3; }

int writeProtectedErrorNumber() {
  // Wine's ntdll exports its version; Windows' does not.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll && GetProcAddress(ntdll, "wine_get_version")) return 5;
  return 150;
}

PickerPlaceWords qtPickerPlaceWords(QLocale::Language language) {
  if (language == QLocale::Spanish)
    return {QStringLiteral("Mi Equipo"), QStringLiteral("Carpeta de archivos")};
  return {QStringLiteral("My Computer"), QStringLiteral("File Folder")};
}

// Under Wine a process takes most of a second to start.
ProcessRounds affordableProcessRounds() { return {1, 12}; }

// script/windows gives each test drive a FAT32 device of its own.
QString tmpfsStickFormat() { return QStringLiteral("FAT32"); }

HelpPlaceWords helpPlaceWords() {
  return {{QStringLiteral("This PC"), QStringLiteral("E:\\"), QStringLiteral("C:\\")},
          {QStringLiteral("/media"), QStringLiteral("/proc"), QStringLiteral("/sys"),
           QStringLiteral("/dev"), QStringLiteral("/run"), QStringLiteral("UDisks"),
           QStringLiteral("mount point"), QStringLiteral("on Linux")}};
}

// The C runtime writes standard output in text mode: "\n" reaches a file as
// CR LF.
const char StdoutLineBreak[] = "\r\n";
