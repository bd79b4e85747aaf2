#pragma once

#include "core/stick/stick_words.h"

#include <QString>

namespace kestran {

// The core's words as the window shows them: the sentence in the interface's
// language (the program's catalogue, context StickWordsContext), each %N
// replaced by its value: a path as the system writes it, a sentence of the
// core's translated too, a text as it is. A value is put in once, never read
// again for placeholders of its own.
QString shownWords(const Words &words);

// The same, with %1 left standing for the caller to fill: the strip shortens
// that value to the room it has.
QString shownPattern(const Words &words);

}  // namespace kestran
