#pragma once

#include "core/stick/save_plan.h"

#include <string>

namespace kestran::cli {

// The core's words as the console shows them: each %N replaced by its value
// by the rule for outside text, a path between single quotes (quotedPath), a
// text as it is (visibleBytes), a sentence of the core's as it stands. The
// English sentence stands as it is.
std::string consoleWords(const Words &words);

// What happened, then what to do about it (when there is advice), as one line.
std::string wordsLine(const Words &fact, const Words &advice);

// A plan's finding as one line: what was found, then what to do about it.
std::string findingLine(const PlanFinding &finding);

// A kind of finding's name for scripts ("name-taken", "not-fat32").
const char *findingName(PlanFinding::Kind kind);

}  // namespace kestran::cli
