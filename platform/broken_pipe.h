#pragma once

#include <functional>

namespace kestran {

// Runs `write` so that writing to a pipe whose reader has gone fails with an
// error (EPIPE) instead of ending the process. On the POSIX systems SIGPIPE
// is held back on this thread meanwhile and the one the write raised is
// taken off it again; a SIGPIPE that was already waiting is left for its
// owner. errno is as `write` left it.
void withoutBrokenPipeSignal(const std::function<void()> &write);

}  // namespace kestran
