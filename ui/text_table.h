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
// computer's own system disk rather than a USB disk; %1 is that root. No is
// the safe answer: it is the default button and the Escape answer.
struct SystemDiskQuestionText {
  const char *question;
  const char *yes;
  const char *no;
};
inline constexpr std::array<SystemDiskQuestionText, LanguageCount> SystemDiskQuestionTexts{{
    {"%1 is on the computer's own system disk, not on a USB disk.\n"
     "Save the three parameter files in %1 anyway?",
     "&Yes", "&No"},
    {"%1 está en el disco del sistema del propio ordenador, no en una memoria USB.\n"
     "¿Guardar de todos modos los tres archivos de parámetros en %1?",
     "&Sí", "&No"},
}};

}  // namespace kestran
