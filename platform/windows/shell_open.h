#pragma once

namespace kestran {

// The shell call behind openWebPageWithSystem on Windows, with ShellExecuteA's
// arguments (owner window, verb, file, parameters, folder, show command). It
// is ShellExecuteA; tests put a recorder here so that no browser starts.
using ShellExecuteCall = void (*)(void *owner, const char *verb, const char *file,
                                  const char *parameters, const char *directory, int show);
extern ShellExecuteCall shellExecuteForMakerPage;

}  // namespace kestran
