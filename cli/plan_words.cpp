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
        if (value.sentence)
          text += value.sentence;
        else
          text += value.isPath ? quotedPath(pathText(value.path)) : visibleBytes(value.text);
        ++at;
        continue;
      }
    }
    text += *at;
  }
  return text;
}

std::string wordsLine(const Words &fact, const Words &advice) {
  std::string line = consoleWords(fact);
  // Appended, not " " + string: GCC 12 at -O2 warns falsely on that form.
  if (!advice.empty()) line.append(1, ' ').append(consoleWords(advice));
  return line;
}

std::string findingLine(const PlanFinding &finding) {
  return wordsLine(finding.fact, finding.advice);
}

const char *findingName(PlanFinding::Kind kind) {
  switch (kind) {
    case PlanFinding::Kind::ValueRefused:
      return "value-refused";
    case PlanFinding::Kind::NoFolder:
      return "no-folder";
    case PlanFinding::Kind::StickGone:
      return "stick-gone";
    case PlanFinding::Kind::DrivesFolder:
      return "drives-folder";
    case PlanFinding::Kind::ViewOfSystem:
      return "view-of-system";
    case PlanFinding::Kind::SystemDisk:
      return "system-disk";
    case PlanFinding::Kind::NotMounted:
      return "not-mounted";
    case PlanFinding::Kind::NameTaken:
      return "name-taken";
    case PlanFinding::Kind::NotFat32:
      break;
  }
  return "not-fat32";
}

}  // namespace kestran::cli
