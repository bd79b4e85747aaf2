#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kestran {

// An unknown option as the user typed it ("--bogus", "-x"), for the line that
// refuses it: Qt's parser names it without its dashes ("bogus"), which reads
// as if a word had been refused. `name` is that name, `arguments` the command
// line without the program's name. The first argument before "--" that is
// the option, with one dash or two and without an "=value", is what the user
// typed; a letter found in none stands for a short option in a bundle
// ("-yxj" holds -x), and a longer name for its long option.
std::string typedOptionName(std::span<const std::string> arguments, std::string_view name);

}  // namespace kestran
