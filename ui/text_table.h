#pragma once

#include <array>

namespace kestran {

// Interface languages, as the items of the language list are ordered.
enum Language : int { English = 0, Spanish = 1 };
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

// Every other text the window shows or announces goes through Qt's
// translation workflow (tr(), translations/kestran_es.ts).

}  // namespace kestran
