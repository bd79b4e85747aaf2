#include "core/text/typed_option.h"

namespace kestran {

std::string typedOptionName(std::span<const std::string> arguments, std::string_view name) {
  for (const std::string &argument : arguments) {
    if (argument == "--") break;
    const std::string_view option = std::string_view(argument).substr(0, argument.find('='));
    for (const std::string_view dashes : {std::string_view("--"), std::string_view("-")}) {
      if (option.size() == dashes.size() + name.size() && option.starts_with(dashes) &&
          option.substr(dashes.size()) == name)
        return std::string(option);
    }
  }
  return (name.size() == 1 ? "-" : "--") + std::string(name);
}

}  // namespace kestran
