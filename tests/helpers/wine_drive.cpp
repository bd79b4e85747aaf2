// Gives a folder a drive letter under Wine, or takes one away, from a
// process of its own, so that a script can insert and remove a "stick"
// while a program waits in a console: "wine_drive insert K FOLDER [DEVICE]"
// makes K: a removable drive of FOLDER (a Windows path), its format and
// serial number from DEVICE (a Linux path, such as a loop device holding a
// FAT32 image); "wine_drive remove K" takes K: away.
#include "support/windows/wine_drive_letter.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  const bool insert = arguments.size() >= 4 && arguments.size() <= 5 && arguments[1] == "insert";
  const bool remove = arguments.size() == 3 && arguments[1] == "remove";
  if ((!insert && !remove) || arguments[2].size() != 1) {
    std::fputs("usage: wine_drive insert LETTER FOLDER [DEVICE] | remove LETTER\n", stderr);
    return 2;
  }
  const wchar_t letter = arguments[2].toUpper().at(0).unicode();
  QString error;
  if (insert) {
    WineDriveLetter drive(letter, DRIVE_REMOVABLE, arguments[3], arguments.value(4));
    error = drive.error();
    // The letter stays when this program ends, as a stick stays in.
    drive.keep();
  } else {
    error = WineDriveLetter::takeAway(letter);
  }
  if (!error.isEmpty()) {
    std::fprintf(stderr, "wine_drive: %s\n", qPrintable(error));
    return 1;
  }
  return 0;
}
