#pragma once

#include "platform/error_number.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kestran {

// The translators' context of every sentence of the core.
inline constexpr const char *StickWordsContext = "kestran::StickWords";

// A sentence for the technician, in English, with %1, %2, ... standing for
// its values in order. The window shows it in the interface's language and
// each path as the system writes it; the command-line tool prints it as it
// stands, each value quoted by its rule for outside text.
struct Words {
  struct Value {
    bool isPath = false;
    std::filesystem::path path;  // when isPath
    std::string text;            // otherwise: UTF-8, unless `sentence`
    // A sentence of the core's own (marked for the translators) that stands
    // in the larger one: the window translates it too.
    const char *sentence = nullptr;
  };
  const char *text = "";
  std::vector<Value> values;
  bool empty() const { return *text == '\0'; }
};

Words::Value pathValue(const std::filesystem::path &path);
Words::Value textValue(std::string text);
// `sentence` must be marked with QT_TRANSLATE_NOOP in StickWordsContext.
Words::Value sentenceValue(const char *sentence);

// What a failed file's error number means, in words a technician acts on
// ("The stick is write-protected."). Both programs show it beside the number.
const char *plainErrorWords(int errorNumber);

// Why writing a file failed once it was created or cut, in the same kind of
// words, from what the system said: the number then no longer tells it (a
// failed hand-over of the bytes is "Disk Full" whatever the reason).
const char *plainWriteFailureWords(SystemReason reason);

}  // namespace kestran
