#pragma once

#include <QByteArray>

// The descriptor calls behind StdoutCapture. Every system numbers standard
// output 1, but Windows' C runtime has calls of its own for the rest (_dup,
// _dup2, _close) and makes its scratch file another way: each system's side,
// with its line break, is support/<system>/stdout_capture.cpp.

// A new, empty file that goes away once its last descriptor is closed; -1
// where none could be made.
int openScratchFile();

// Everything written to the scratch file, byte for byte. Standard output
// shares the file's position, which is left at the end.
QByteArray readScratchFile(int fd);

int duplicateDescriptor(int fd);
void duplicateDescriptorTo(int fd, int target);
void closeDescriptor(int fd);
