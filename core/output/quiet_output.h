#pragma once

#include <cstdio>
#include <string_view>

namespace kestran {

// Writes `line` and a line break to `stream` (may be null) and flushes it,
// ignoring every failure: a report line must never end or fail the work it
// reports on. Standard output may be closed, a pipe whose reader has gone
// (where a plain write would end the process with SIGPIPE), or missing, as in
// a windowed program started without a console. A text-mode stream turns the
// line break into CR LF on Windows.
void printLineQuietly(std::FILE *stream, std::string_view line);

}  // namespace kestran
