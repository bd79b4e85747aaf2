#pragma once

#include "core/stick/save_plan.h"

#include <string>

namespace kestran::cli {

// The core's words as the console shows them: each %N replaced by its value
// by the rule for outside text, a path between single quotes (quotedPath), a
// text as it is (visibleBytes). The English sentence stands as it is.
std::string consoleWords(const Words &words);

// A plan's finding as one line: what was found, then what to do about it.
std::string findingLine(const PlanFinding &finding);

}  // namespace kestran::cli
