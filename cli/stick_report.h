#pragma once

#include "core/stick/stick_check.h"
#include "core/stick/stick_reading.h"

#include <string>
#include <string_view>

namespace kestran::cli {

// What `show` prints: the three values as the modulator will get them, then
// one line per problem. `root` is the root's path as the system gives it.
std::string stickReportText(std::string_view root, const StickFiles &files,
                            const StickCheck &check);

// The same as one line of JSON, one object: "root" and its exact bytes as
// "rootHex", "ok", "files" (name, state, and for a file that was read its
// size, "text", "hex" and for an identifier its "value"), "problems" (file,
// problem code, message).
std::string stickReportJson(std::string_view root, const StickFiles &files,
                            const StickCheck &check);

}  // namespace kestran::cli
