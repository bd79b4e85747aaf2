#pragma once

#include <string>
#include <vector>

namespace kestran {

// Makes the console take UTF-8, ignores a closed pipe and fills a closed
// standard descriptor; returns the arguments after the program name (UTF-8
// on Windows, the bytes given elsewhere).
std::vector<std::string> prepareConsole(int argc, char **argv);

// A windowed program on Windows has no console of its own: to answer --help
// or a wrong option typed in a console, its standard output and error are
// sent to the console it was started from, unless they were redirected to a
// file or a pipe. Elsewhere a program always has its caller's streams, and
// this does nothing.
void reachStartingConsole();

// Whether standard input is a terminal (a console on Windows) where someone
// can type an answer, rather than a file, a pipe or nothing.
bool standardInputIsTerminal();

}  // namespace kestran
