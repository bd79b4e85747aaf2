#pragma once

#include <cstdio>
#include <string>
#include <string_view>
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

// Hands UTF-8 text to a standard stream. A Windows console takes it as
// UTF-16, so that a letter beyond ASCII ("·", "ñ") shows as itself whatever
// the console's code page and however the console treats bytes; a file, a
// pipe and every other system's streams get the bytes as they are. False
// when not all of it was handed over (errno then says why where the system
// tells).
bool writeToStream(std::FILE *stream, std::string_view text);

// Whether standard input is a terminal (a console on Windows) where someone
// can type an answer, rather than a file, a pipe or nothing.
bool standardInputIsTerminal();

}  // namespace kestran
