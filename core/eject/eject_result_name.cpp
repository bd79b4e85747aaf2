/*
 * Maps each eject result to a fixed name that scripts can compare. Failed leaves the switch and
 * shares the final return with any value outside the listed ones.
 */
#include "core/eject/eject_result_name.h"

namespace kestran {

const char *ejectResultName(EjectResult result) {
  switch (result) {
    case EjectResult::Ejected:
      return "ejected";
    case EjectResult::Busy:
      return "busy";
    case EjectResult::NotAllowed:
      return "not-allowed";
    case EjectResult::NotEjectable:
      return "not-ejectable";
    case EjectResult::NoService:
      return "no-service";
    case EjectResult::Unsupported:
      return "unsupported";
    case EjectResult::Failed:
      break;
  }
  return "failed";
}

}  // namespace kestran
