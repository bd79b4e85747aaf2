#pragma once

#include <array>

namespace kestran {

// Interface languages, as the items of the language list are ordered.
enum LanguageIndex : int { English = 0, Spanish = 1 };
inline constexpr int LanguageCount = 2;

// Positions of the texts in a TextTable row.
enum TextId : int {
  LanguageCaption,
  ProfileCaption,
  ServiceNameCaption,
  TsIdCaption,
  ServiceIdCaption,
  SaveCaption,
  PickerTitle,
  VerifyParametersMessage,
  EnglishItem,
  SpanishItem,
};

// The interface texts, one row per language. The language names are the same
// in both rows: each is always shown in its own language.
inline constexpr std::array<std::array<const char *, 10>, LanguageCount> TextTable{{
    {"Language", "Profile (1-99)", "Service Name (Max. 11 Characters)", "TS ID (1-9999)",
     "Service ID (1-9999)", "Save", "Select USB disk", "Verify parameters", "English", "Español"},
    {"Idioma", "Perfil (1-99)", "Nombre del servicio (Max. 11 Caracteres)", "TS ID (1-9999)",
     "ID del servicio (1-9999)", "Guardar", "Seleccionar unidad USB", "Verificar parámetros",
     "English", "Español"},
}};

// The error box shown after a save in which a parameter file failed: the
// heading, then one line per failed file ("SID.txt: Disk Full"), then advice.
struct SaveFailureText {
  const char *heading;
  const char *advice;
};
inline constexpr std::array<SaveFailureText, LanguageCount> SaveFailureTexts{{
    {"These parameter files could not be saved:",
     "The USB disk is not ready for the modulator. Check the disk and save again."},
    {"No se han podido guardar estos archivos de parámetros:",
     "La memoria USB no está lista para el modulador. Compruebe la memoria y guarde de nuevo."},
}};

// The question asked before the parameter files are written to the root of the
// computer's own system disk rather than a USB disk; %1 is that root. When the
// chosen folder is not that root itself (a folder left behind by a stick that
// was pulled out, say), `elsewhere` names both: %1 the folder, %2 the root.
// No is the safe answer: it is the default button and the Escape answer.
struct SystemDiskQuestionText {
  const char *question;
  const char *elsewhere;
  const char *yes;
  const char *no;
};
inline constexpr std::array<SystemDiskQuestionText, LanguageCount> SystemDiskQuestionTexts{{
    {"%1 is on the computer's own system disk, not on a USB disk.\n"
     "Save the three parameter files in %1 anyway?",
     "%1 is not a mounted USB disk: the files would go to %2 on this computer.\n"
     "Save the three parameter files in %2 anyway?",
     "&Yes", "&No"},
    {"%1 está en el disco del sistema del propio ordenador, no en una memoria USB.\n"
     "¿Guardar de todos modos los tres archivos de parámetros en %1?",
     "%1 no es una memoria USB montada: los archivos irían a %2, en este ordenador.\n"
     "¿Guardar de todos modos los tres archivos de parámetros en %2?",
     "&Sí", "&No"},
}};

// Saves that write nothing, and why. %1 is the root; in `virtualFolder` %2 is
// the type of its file system.
struct SaveRefusalText {
  const char *virtualFolder;
  const char *busy;
};
inline constexpr std::array<SaveRefusalText, LanguageCount> SaveRefusalTexts{{
    {"%1 is not a disk but a view of the system (%2). Nothing was saved.\n"
     "Press Save again and pick the USB disk.",
     "Another save to %1 is still running. Nothing was saved.\n"
     "Wait for it to end, then press Save again."},
    {"%1 no es un disco sino una vista del sistema (%2). No se ha guardado nada.\n"
     "Pulse Guardar de nuevo y elija la memoria USB.",
     "Todavía se está guardando otra configuración en %1. No se ha guardado nada.\n"
     "Espere a que termine y pulse Guardar de nuevo."},
}};

// Shown when the folder confirmed in the picker only lists the drives (such as
// /media): it is no USB disk and nothing is written. %1 is that folder.
inline constexpr std::array<const char *, LanguageCount> DrivesFolderMessages{{
    "%1 only lists the drives; it is not a USB disk. Nothing was saved.\n"
    "Press Save again and pick the USB disk itself.",
    "%1 solo muestra las unidades; no es una memoria USB. No se ha guardado nada.\n"
    "Pulse Guardar de nuevo y elija la propia memoria USB.",
}};

// The status strip under the logo after a save in which all three files were
// written and read back, and what became of ejecting the stick from there. It
// is one short line: "%1" (a root folder, the system's reason) is shortened to
// fit.
struct SaveStatusText {
  const char *savedTo;      // %1: the root the files went to and were read back from
  const char *ejectLink;
  const char *ejecting;     // %1: the root
  const char *removable;
  const char *busy;
  const char *notAllowed;
  const char *systemEject;  // the program cannot eject it: the system's own eject will
  const char *notEjected;   // %1: the system's reason
};
inline constexpr std::array<SaveStatusText, LanguageCount> SaveStatusTexts{{
    {"Saved and checked: %1", "Eject", "Ejecting %1…", "The USB disk can be removed now.",
     "A file on the USB disk is open.", "Not allowed to eject the USB disk.",
     "Use the system's eject, then remove it.", "Not ejected: %1"},
    {"Guardado y comprobado: %1", "Expulsar", "Expulsando %1…", "Ya puede retirar la memoria USB.",
     "Archivo abierto en la memoria.", "No tiene permiso para expulsarla.",
     "Expúlsela desde el sistema y retírela.", "No expulsada: %1"},
}};

}  // namespace kestran
