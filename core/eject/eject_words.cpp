#include "core/eject/eject_words.h"

#include "core/text/translatable.h"

namespace kestran {

EjectWords ejectWords(const EjectOutcome &outcome) {
  switch (outcome.result) {
    case EjectResult::Ejected:
      return {{QT_TRANSLATE_NOOP("kestran::StickWords", "The USB disk can be removed now."), {}},
              {},
              false};
    // Once the file is closed, a second press may succeed.
    case EjectResult::Busy:
      return {{QT_TRANSLATE_NOOP("kestran::StickWords", "A file on the USB disk is open."), {}},
              {QT_TRANSLATE_NOOP("kestran::StickWords", "Close it, then eject again."), {}},
              true};
    case EjectResult::NotAllowed:
      return {{QT_TRANSLATE_NOOP("kestran::StickWords", "Not allowed to eject the USB disk."), {}},
              {},
              false};
    // The program cannot eject it: the system's own eject will.
    case EjectResult::NotEjectable:
    case EjectResult::NoService:
    case EjectResult::Unsupported:
      return {
          {QT_TRANSLATE_NOOP("kestran::StickWords", "Use the system's eject, then remove it."), {}},
          {},
          false};
    case EjectResult::Failed:
      break;
  }
  if (outcome.detail.empty())
    return {{QT_TRANSLATE_NOOP("kestran::StickWords", "Not ejected."), {}}, {}, true};
  return {
      {QT_TRANSLATE_NOOP("kestran::StickWords", "Not ejected: %1"), {textValue(outcome.detail)}},
      {},
      true};
}

}  // namespace kestran
