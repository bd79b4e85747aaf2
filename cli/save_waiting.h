#pragma once

#include "core/stick/parameter_export.h"
#include "core/stick/save_plan.h"
#include "platform/end_signals.h"

namespace kestran::cli {

// Runs the save of a plan that said go off the main thread, which meanwhile
// tells whoever reads standard error why the program waits: a stick that
// does not answer, or an end signal held until the set is whole. Shared by
// write and batch.
SaveReport saveTellingWhy(const SavePlan &plan, const EndSignalsHeld &held);

}  // namespace kestran::cli
