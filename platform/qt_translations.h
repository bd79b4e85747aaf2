#pragma once

#include <QString>

namespace kestran {

// The folder that Qt's catalogues of its own texts are read from. Where Qt is
// a library of the system (Linux), that is Qt's own translations folder,
// which the system fills (Debian: qt6-translations-l10n); where the program
// carries its Qt with it (Windows, macOS), `translations` beside the program,
// where Qt's deployment puts them. platform/CMakeLists.txt picks the answer
// (windows/qt_translations.cpp, posix/qt_translations_beside.cpp on macOS,
// posix/qt_translations_system.cpp elsewhere).
QString qtTranslationsFolder();

}  // namespace kestran
