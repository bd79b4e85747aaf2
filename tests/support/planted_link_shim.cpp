// Preloaded into a program under test (LD_PRELOAD): just before the program
// creates the file KESTRAN_PLANT_LINK_NAME in a folder, it plants there a
// symbolic link of that name to KESTRAN_PLANT_LINK_TARGET, which does not
// exist. That is a prepared stick's race between the look at a name and its
// open: a program that follows the link creates the target, off the stick.
// The link is planted once, at the first such open.
#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using OpenAt = int (*)(int, const char *, int, ...);

std::atomic<bool> planted{false};

bool namesTheFile(const char *path, const char *name) {
  const char *slash = std::strrchr(path, '/');
  return std::strcmp(slash != nullptr ? slash + 1 : path, name) == 0;
}

void plantBeforeCreating(int folder, const char *path, int flags) {
  const char *name = std::getenv("KESTRAN_PLANT_LINK_NAME");
  const char *target = std::getenv("KESTRAN_PLANT_LINK_TARGET");
  if (name == nullptr || target == nullptr || (flags & O_CREAT) == 0 || !namesTheFile(path, name))
    return;
  if (!planted.exchange(true)) ::symlinkat(target, folder, path);
}

int openAtNext(const char *symbol, int folder, const char *path, int flags, mode_t mode) {
  const auto next = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, symbol));
  return next(folder, path, flags, mode);
}

mode_t modeArgument(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

int openat(int folder, const char *path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  plantBeforeCreating(folder, path, flags);
  return openAtNext("openat", folder, path, flags, mode);
}

// The same call under its large-file name, which 64-bit systems make one.
int openat64(int folder, const char *path, int flags, ...) __attribute__((alias("openat")));

}  // extern "C"
