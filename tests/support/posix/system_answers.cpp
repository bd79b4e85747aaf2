#include "support/system_answers.h"

// No such file or folder (ENOENT).
int missingFolderErrorNumber() { return 2; }

// A read-only file system (EROFS).
int writeProtectedErrorNumber() { return 150; }

PickerPlaceWords qtPickerPlaceWords(QLocale::Language language) {
  if (language == QLocale::Spanish) return {QStringLiteral("Equipo"), QStringLiteral("Carpeta")};
  return {QStringLiteral("Computer"), QStringLiteral("Folder")};
}

// A process starts in a few milliseconds.
ProcessRounds affordableProcessRounds() { return {4, 32}; }

QString tmpfsStickFormat() { return QStringLiteral("tmpfs"); }

HelpPlaceWords helpPlaceWords() {
  return {{QStringLiteral("/media"), QStringLiteral("mounted")},
          {QStringLiteral("This PC"), QStringLiteral("C:\\"), QStringLiteral("E:\\"),
           QStringLiteral("drive letter")}};
}

const char StdoutLineBreak[] = "\n";
