#include "cli/plan_words.h"

#include "cli/console.h"
#include "cli/visible_text.h"

#include <cctype>

namespace kestran::cli {

std::string consoleWords(const Words &words) {
  std::string text;
  for (const char *at = words.text; *at != '\0'; ++at) {
    const char next = at[1];
    if (*at == '%' && std::isdigit(static_cast<unsigned char>(next)) && next != '0') {
      const auto index = static_cast<std::size_t>(next - '1');
      if (index < words.values.size()) {
        const Words::Value &value = words.values[index];
        text += value.isPath ? quotedPath(pathText(value.path)) : visibleBytes(value.text);
        ++at;
        continue;
      }
    }
    text += *at;
  }
  return text;
}

std::string findingLine(const PlanFinding &finding) {
  std::string line = consoleWords(finding.fact);
  // Appended, not " " + string: GCC 12 at -O2 warns falsely on that form.
  if (*finding.advice.text != '\0') line.append(1, ' ').append(consoleWords(finding.advice));
  return line;
}

}  // namespace kestran::cli
