#pragma once

#include "core/stick/stick_words.h"
#include "platform/eject_outcome.h"

namespace kestran {

// What an eject's outcome means for the technician, said once for both
// programs: what happened ("The USB disk can be removed now.") and what to
// do, or empty words.
struct EjectWords {
  Words fact;
  Words advice;
  // Pressing eject again may work (a file was closed, the system's hiccup
  // passed): the window offers its link again.
  bool triesAgain = false;
};

// The words for `outcome`; a failure names the system's reason
// (outcome.detail) where the system gave one.
EjectWords ejectWords(const EjectOutcome &outcome);

}  // namespace kestran
