// Feeds any text to the readable whole number and fails on the first text
// where it and the separately written model disagree.
#include "core/parameters/readable_number.h"
#include "core/parameters/value_range.h"
#include "readable_number_model.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  const std::optional<std::int32_t> real = kestran::readWholeNumber(text);
  const std::optional<std::int32_t> model = kestran::fuzz::modelReadWholeNumber(text);
  if (real != model) {
    std::fprintf(stderr, "disagreement on \"%.*s\": reader %s %d, model %s %d\n",
                 static_cast<int>(size), text.data(), real ? "reads" : "refuses", real.value_or(0),
                 model ? "reads" : "refuses", model.value_or(0));
    std::abort();
  }
  // The range check built on it must agree with the number read.
  const kestran::RangeCheck range = kestran::checkWholeNumberInRange(text, 1, 9999);
  const bool expectedInRange = model && *model >= 1 && *model <= 9999;
  if ((range.verdict == kestran::RangeVerdict::InRange) != expectedInRange) std::abort();
  return 0;
}
