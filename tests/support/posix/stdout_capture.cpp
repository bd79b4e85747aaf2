/*
 * Backs the capture with a temporary file that loses its name at once and lives on through its
 * open descriptors.
 */
#include "support/stdout_capture.h"
#include "support/stdout_descriptors.h"

#include <cstdlib>
#include <unistd.h>

const char StdoutLineBreak[] = "\n";

int openScratchFile() {
  char name[] = "/tmp/kestran-stdout-XXXXXX";
  const int fd = ::mkstemp(name);
  ::unlink(name);
  return fd;
}

QByteArray readScratchFile(int fd) {
  QByteArray all;
  char buffer[512];
  ssize_t got;
  off_t offset = 0;
  // pread() takes its own offset, so the position shared with standard output stays put and later
  // writes still append.
  while ((got = ::pread(fd, buffer, sizeof buffer, offset)) > 0) {
    all.append(buffer, got);
    offset += got;
  }
  return all;
}

int duplicateDescriptor(int fd) { return ::dup(fd); }
void duplicateDescriptorTo(int fd, int target) { ::dup2(fd, target); }
void closeDescriptor(int fd) { ::close(fd); }
