#pragma once

#include <QString>

#include <span>

// What a test needs of the operating system that not every system has. A test
// of a behaviour that only some systems show asks here, and skips where the
// system running it lacks what it needs, saying why.
enum class SystemFeature {
  // FIFOs (named pipes) kept in a file system, under a name on a stick.
  Fifos,
  // Views of the kernel mounted as folders: /proc, /sys, /dev.
  KernelViews,
  // Folder names holding control characters (a terminal's escapes, a line
  // break), as a stick's label may give its mount point.
  ControlCharactersInNames,
  // Folder names that are bytes, whether or not they are text.
  NamesThatAreNoText,
  // Drives mounted at folders, with folders that hold the mount points
  // (/media, /run/media/$USER), where the folder picker starts.
  DriveFolders,
  // The shells the completions of kestran-params are written for: bash, zsh
  // and fish.
  CompletionShells,
  // The home folder (HOME) on a stick the test mounts, which makes that
  // stick the system disk.
  HomeOnAStick,
  // Two sticks the test mounts at once, one holding a symbolic link (as
  // QFile::link makes it) to a folder on the other.
  FolderLinksBetweenSticks,
  // A signal (SIGPIPE) that ends a program writing to a pipe nobody reads,
  // unless the program holds it back.
  BrokenPipeSignal,
  // Mount namespaces: a test's own /run, mounted where the machine's stays
  // untouched.
  MountNamespaces,
  // A window system reached through a display server (X11, Wayland), which a
  // program started outside a desktop session finds missing.
  DisplayServers,
};

// Why the system the tests run on lacks `feature`, for QSKIP; empty where it
// has it.
QString whyLacking(SystemFeature feature);

inline bool systemHas(SystemFeature feature) { return whyLacking(feature).isEmpty(); }

// What a system lacks and why, as each system lists it in
// support/<system>/system_features.cpp.
struct LackedFeature {
  SystemFeature feature;
  const char *why;
};
std::span<const LackedFeature> lackedFeatures();

// Skips the running test where the system lacks `feature`.
#define SKIP_UNLESS_SYSTEM_HAS(feature)                         \
  do {                                                          \
    const QString lacking = whyLacking(SystemFeature::feature); \
    if (!lacking.isEmpty()) QSKIP(qPrintable(lacking));         \
  } while (false)
