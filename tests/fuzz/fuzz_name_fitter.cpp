// Fits any bytes as a service name and checks the result: always exactly 11
// bytes, the start of the name followed by blanks only; and for a name that is
// valid UTF-8, the longest run of whole characters that fits, so the file
// stays valid UTF-8.
#include "core/stick/parameter_files.h"
#include "core/text/utf8.h"

#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char *>(data), size);
  const std::string field = kestran::fitServiceName(name);
  if (field.size() != kestran::NameFieldWidth) std::abort();

  std::size_t same = 0;
  while (same < field.size() && same < name.size() && field[same] == name[same]) ++same;
  if (field.find_first_not_of(' ', same) != std::string::npos) std::abort();

  if (kestran::isValidUtf8(name)) {
    std::size_t fits = 0;
    std::string_view rest = name;
    while (!rest.empty()) {
      const std::size_t length = kestran::utf8SequenceLength(rest);
      if (fits + length > kestran::NameFieldWidth) break;
      fits += length;
      rest.remove_prefix(length);
    }
    if (field !=
        std::string(name.substr(0, fits)) + std::string(kestran::NameFieldWidth - fits, ' '))
      std::abort();
    if (!kestran::isValidUtf8(field)) std::abort();
  }
  return 0;
}
