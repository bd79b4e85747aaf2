// Windows raises no signal on a write to a pipe without a reader: the write
// just fails.
#include "platform/broken_pipe.h"

namespace kestran {

void withoutBrokenPipeSignal(const std::function<void()> &write) { write(); }

}  // namespace kestran
