#include "core/output/quiet_output.h"

#include "platform/broken_pipe.h"

namespace kestran {

void printLineQuietly(std::FILE *stream, std::string_view line) {
  if (!stream) return;
  withoutBrokenPipeSignal([&] {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
  });
  // A failed write leaves the stream's error mark set; the next line tries
  // again from a clean state.
  std::clearerr(stream);
}

}  // namespace kestran
