#include "cli/help_text.h"

#include "platform/system_words.h"

#include <array>
#include <sstream>
#include <utility>

namespace kestran::cli {
namespace {

constexpr std::size_t LineWidth = 79;

// The paragraph's words, filled into lines of at most LineWidth characters.
std::string wrapped(const std::string &paragraph) {
  std::istringstream words(paragraph);
  std::string result;
  std::string line;
  std::string word;
  while (words >> word) {
    if (!line.empty() && line.size() + 1 + word.size() > LineWidth) {
      result += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) result += line + "\n";
  return result;
}

}  // namespace

std::string withSystemWords(std::string_view text) {
  const SystemWords &words = systemWords();
  const std::array<std::pair<std::string_view, std::string_view>, 3> marks{{
      {"{folder-operand}", words.folderOperand},
      {"{refused-folders}", words.refusedFolders},
      {"{eject-way}", words.ejectWay},
  }};
  std::string result;
  std::size_t start = 0;
  while (start < text.size()) {
    // Paragraphs end at an empty line.
    std::size_t end = text.find("\n\n", start);
    end = end == std::string_view::npos ? text.size() : end + 2;
    std::string paragraph(text.substr(start, end - start));
    bool marked = false;
    for (const auto &[mark, replacement] : marks) {
      for (std::size_t at; (at = paragraph.find(mark)) != std::string::npos;) {
        paragraph.replace(at, mark.size(), replacement);
        marked = true;
      }
    }
    if (marked) {
      const bool blankLineAfter = paragraph.size() >= 2 && paragraph.ends_with("\n\n");
      paragraph = wrapped(paragraph) + (blankLineAfter ? "\n" : "");
    }
    result += paragraph;
    start = end;
  }
  return result;
}

}  // namespace kestran::cli
