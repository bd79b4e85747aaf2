#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// What the system the tests run on answers where systems differ, as the
// tests expect it. Each system's answers are in
// support/<system>/system_answers.cpp.

// The error number a file fails with when its folder does not exist: POSIX
// systems say ENOENT (2), Windows "path not found" (3).
int missingFolderErrorNumber();

// The error number a file on a write-protected stick fails with: Windows
// reports code 19 (150 here), and so does Linux as EROFS; Wine alone reports a
// read-only mount as access denied, 5.
int writeProtectedErrorNumber();

// What Qt's folder picker calls the computer (its side bar's first entry) and
// a folder (its Type column): on Windows the words of the system's Explorer.
struct PickerPlaceWords {
  QString computer;
  QString folder;
};
PickerPlaceWords qtPickerPlaceWords(QLocale::Language language);

// How many programs a test may start at once, and how many rounds of them,
// and still end in time: under Wine each takes most of a second to
// start.
struct ProcessRounds {
  int rounds;
  int processesEach;
};
ProcessRounds affordableProcessRounds();

// The format `show` names for a test's tmpfs stick: "tmpfs" where the stick
// is a tmpfs; under Wine each test drive is given a FAT32 device
// (script/windows), whose format Wine reports as "FAT32", as Windows does a
// technician's stick.
QString tmpfsStickFormat();

// How kestran-params's help must name folders and drives on this system
// (`named`, each at least once), and the words of other systems it must not
// use (`foreign`): mount points and the kernel's views outside Windows,
// drive letters and This PC on Windows.
struct HelpPlaceWords {
  QStringList named;
  QStringList foreign;
};
HelpPlaceWords helpPlaceWords();

// The line break the program's standard output ends its lines with when it
// goes to a file: CR LF where the C runtime keeps standard output in text mode
// (Windows).
extern const char StdoutLineBreak[];
