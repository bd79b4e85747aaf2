#pragma once

#include "platform/eject_outcome.h"

namespace kestran {

// A fixed English name per result ("busy", "not-allowed"), for scripts.
const char *ejectResultName(EjectResult result);

}  // namespace kestran
