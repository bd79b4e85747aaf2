#pragma once

#include <string>
#include <string_view>

namespace kestran::cli {

// A command's help text with the system's own words (platform/system_words.h)
// in place of its marks: "{folder-operand}", "{refused-folders}" and
// "{eject-way}". A paragraph that held a mark is wrapped again to lines of at
// most 79 characters; the others stay as written.
std::string withSystemWords(std::string_view text);

}  // namespace kestran::cli
