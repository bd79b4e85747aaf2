// A FUSE file system that serves a backing folder as it is, except for the
// faults it is told to have: the stick that fails, lies or stalls on purpose.
//
//   kestran_faulty_stick_driver BACKING MOUNT_POINT [FAULT...]
//     --fsync-fails NAME   fsync of the file NAME fails (with EIO, or --fail-with)
//     --write-fails NAME   write of the file NAME fails (with EIO, or --fail-with)
//     --fail-with ERRNO    the error of --write-fails and --fsync-fails: EIO,
//                          EROFS or ENOSPC
//     --fail-times N       --write-fails and --fsync-fails fail only their
//                          first N calls, and each call after works
//     --close-fails NAME   flush (what close() returns) of NAME fails with EIO
//     --read-altered NAME  reads of NAME return its last byte changed
//     --read-fails NAME    reads of NAME fail with EIO
//     --fsync-hangs NAME   fsync of NAME blocks until the driver gets SIGUSR1;
//                          the driver writes "hanging fsync NAME" on its
//                          standard output when a call starts to block
//     --lookup-hangs NAME  looking NAME up (its attributes, as stat does)
//                          blocks the same way ("hanging lookup NAME"): a
//                          stick that stopped answering before a save began;
//                          "/" is the stick's root itself
//     --slow-ms N          every write and fsync takes N milliseconds
//
// NAME is a file in the folder's root ("SID.txt"). Every file is opened with
// direct_io, so each read of the device really reaches this program rather
// than the kernel's cache. The driver stays in the foreground, mounted for
// every user (a test may run a program as another one) with the kernel's own
// permission checks, until it is unmounted or ended.
#define FUSE_USE_VERSION 26

#include <fuse.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Faults {
  std::string fsyncFails;
  std::string writeFails;
  int failWith = EIO;
  int failTimes = 0;  // 0: every call fails
  std::string closeFails;
  std::string readAltered;
  std::string readFails;
  std::string fsyncHangs;
  std::string lookupHangs;
  int slowMs = 0;
};

std::string backing;
Faults faults;
// The calls of --write-fails and --fsync-fails that failed so far.
std::atomic<int> writesFailed{0};
std::atomic<int> fsyncsFailed{0};

// Whether this call of a failing kind fails: every one, or the first
// --fail-times.
bool failsNow(std::atomic<int> &failed) {
  return faults.failTimes == 0 || failed.fetch_add(1) < faults.failTimes;
}

// The hung calls wait for the next release, which each SIGUSR1 brings.
std::mutex hangMutex;
std::condition_variable hangReleased;
unsigned long releases = 0;

std::string backingPath(const char *path) { return backing + path; }

// FUSE names a file by its path from the mount's root: "/SID.txt".
bool isFile(const char *path, const std::string &name) {
  return !name.empty() && path[0] == '/' && name == path + 1;
}

int failure() { return -errno; }

void slowDown() {
  if (faults.slowMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(faults.slowMs));
}

void hangUntilReleased(const char *call, const char *path) {
  std::unique_lock<std::mutex> lock(hangMutex);
  const unsigned long seen = releases;
  std::printf("hanging %s %s\n", call, path + 1);
  std::fflush(stdout);
  hangReleased.wait(lock, [seen] { return releases != seen; });
}

// Waits for SIGUSR1 on a thread of its own: every other thread blocks it, so
// the release never interrupts a call the driver is serving.
void releaseOnSignal() {
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  for (;;) {
    int signal = 0;
    if (sigwait(&usr1, &signal) != 0) continue;
    {
      const std::lock_guard<std::mutex> lock(hangMutex);
      ++releases;
    }
    hangReleased.notify_all();
  }
}

int getAttributes(const char *path, struct stat *status) {
  // "/" names the stick's root itself, as the folder that holds the mount
  // point sees it.
  if (isFile(path, faults.lookupHangs) ||
      (faults.lookupHangs == "/" && std::strcmp(path, "/") == 0))
    hangUntilReleased("lookup", path);
  return ::lstat(backingPath(path).c_str(), status) == 0 ? 0 : failure();
}

int getOpenAttributes(const char *, struct stat *status, struct fuse_file_info *file) {
  return ::fstat(static_cast<int>(file->fh), status) == 0 ? 0 : failure();
}

int readLink(const char *path, char *target, size_t size) {
  const ssize_t length = ::readlink(backingPath(path).c_str(), target, size - 1);
  if (length < 0) return failure();
  target[length] = '\0';
  return 0;
}

int readFolder(const char *path, void *entries, fuse_fill_dir_t fill, off_t,
               struct fuse_file_info *) {
  DIR *folder = ::opendir(backingPath(path).c_str());
  if (folder == nullptr) return failure();
  while (const struct dirent *entry = ::readdir(folder)) {
    struct stat status {};
    status.st_ino = entry->d_ino;
    status.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
    if (fill(entries, entry->d_name, &status, 0) != 0) break;
  }
  ::closedir(folder);
  return 0;
}

int makeNode(const char *path, mode_t mode, dev_t device) {
  const std::string at = backingPath(path);
  const int result =
      S_ISFIFO(mode) ? ::mkfifo(at.c_str(), mode) : ::mknod(at.c_str(), mode, device);
  return result == 0 ? 0 : failure();
}

int makeFolder(const char *path, mode_t mode) {
  return ::mkdir(backingPath(path).c_str(), mode) == 0 ? 0 : failure();
}

int removeFile(const char *path) {
  return ::unlink(backingPath(path).c_str()) == 0 ? 0 : failure();
}

int removeFolder(const char *path) {
  return ::rmdir(backingPath(path).c_str()) == 0 ? 0 : failure();
}

int makeSymbolicLink(const char *target, const char *path) {
  return ::symlink(target, backingPath(path).c_str()) == 0 ? 0 : failure();
}

int renameEntry(const char *from, const char *to) {
  return ::rename(backingPath(from).c_str(), backingPath(to).c_str()) == 0 ? 0 : failure();
}

int makeHardLink(const char *from, const char *to) {
  return ::link(backingPath(from).c_str(), backingPath(to).c_str()) == 0 ? 0 : failure();
}

int changeMode(const char *path, mode_t mode) {
  return ::chmod(backingPath(path).c_str(), mode) == 0 ? 0 : failure();
}

int changeOwner(const char *path, uid_t user, gid_t group) {
  return ::lchown(backingPath(path).c_str(), user, group) == 0 ? 0 : failure();
}

int truncateFile(const char *path, off_t size) {
  return ::truncate(backingPath(path).c_str(), size) == 0 ? 0 : failure();
}

int truncateOpenFile(const char *, off_t size, struct fuse_file_info *file) {
  return ::ftruncate(static_cast<int>(file->fh), size) == 0 ? 0 : failure();
}

int setTimes(const char *path, const struct timespec times[2]) {
  return ::utimensat(AT_FDCWD, backingPath(path).c_str(), times, AT_SYMLINK_NOFOLLOW) == 0
             ? 0
             : failure();
}

int checkAccess(const char *path, int mode) {
  return ::access(backingPath(path).c_str(), mode) == 0 ? 0 : failure();
}

int openFile(const char *path, struct fuse_file_info *file) {
  const int fd = ::open(backingPath(path).c_str(), file->flags);
  if (fd < 0) return failure();
  file->fh = static_cast<uint64_t>(fd);
  file->direct_io = 1;
  return 0;
}

int createFile(const char *path, mode_t mode, struct fuse_file_info *file) {
  const int fd = ::open(backingPath(path).c_str(), file->flags, mode);
  if (fd < 0) return failure();
  file->fh = static_cast<uint64_t>(fd);
  file->direct_io = 1;
  return 0;
}

int readFile(const char *path, char *buffer, size_t size, off_t offset,
             struct fuse_file_info *file) {
  const int fd = static_cast<int>(file->fh);
  if (isFile(path, faults.readFails)) return -EIO;
  const ssize_t got = ::pread(fd, buffer, size, offset);
  if (got < 0) return failure();
  struct stat status {};
  if (got > 0 && isFile(path, faults.readAltered) && ::fstat(fd, &status) == 0 &&
      offset + got == status.st_size)
    buffer[got - 1] = static_cast<char>(buffer[got - 1] ^ 1);  // "2210" reads as "2211"
  return static_cast<int>(got);
}

int writeFile(const char *path, const char *buffer, size_t size, off_t offset,
              struct fuse_file_info *file) {
  slowDown();
  if (isFile(path, faults.writeFails) && failsNow(writesFailed)) return -faults.failWith;
  const ssize_t written = ::pwrite(static_cast<int>(file->fh), buffer, size, offset);
  return written < 0 ? failure() : static_cast<int>(written);
}

int fileSystemFacts(const char *path, struct statvfs *facts) {
  return ::statvfs(backingPath(path).c_str(), facts) == 0 ? 0 : failure();
}

int flushFile(const char *path, struct fuse_file_info *) {
  return isFile(path, faults.closeFails) ? -EIO : 0;
}

int releaseFile(const char *, struct fuse_file_info *file) {
  ::close(static_cast<int>(file->fh));
  return 0;
}

int syncFile(const char *path, int dataOnly, struct fuse_file_info *file) {
  slowDown();
  if (isFile(path, faults.fsyncHangs)) hangUntilReleased("fsync", path);
  if (isFile(path, faults.fsyncFails) && failsNow(fsyncsFailed)) return -faults.failWith;
  const int fd = static_cast<int>(file->fh);
  return (dataOnly != 0 ? ::fdatasync(fd) : ::fsync(fd)) == 0 ? 0 : failure();
}

struct fuse_operations operations() {
  struct fuse_operations ops {};
  ops.getattr = getAttributes;
  ops.fgetattr = getOpenAttributes;
  ops.readlink = readLink;
  ops.readdir = readFolder;
  ops.mknod = makeNode;
  ops.mkdir = makeFolder;
  ops.unlink = removeFile;
  ops.rmdir = removeFolder;
  ops.symlink = makeSymbolicLink;
  ops.rename = renameEntry;
  ops.link = makeHardLink;
  ops.chmod = changeMode;
  ops.chown = changeOwner;
  ops.truncate = truncateFile;
  ops.ftruncate = truncateOpenFile;
  ops.utimens = setTimes;
  ops.access = checkAccess;
  ops.open = openFile;
  ops.create = createFile;
  ops.read = readFile;
  ops.write = writeFile;
  ops.statfs = fileSystemFacts;
  ops.flush = flushFile;
  ops.release = releaseFile;
  ops.fsync = syncFile;
  return ops;
}

// The error a failing call returns, by its name; 0 for a name not known.
int errorNamed(const std::string &name) {
  if (name == "EIO") return EIO;
  if (name == "EROFS") return EROFS;
  if (name == "ENOSPC") return ENOSPC;
  return 0;
}

int usage(const char *program) {
  std::fprintf(
      stderr,
      "usage: %s BACKING MOUNT_POINT [--fsync-fails NAME] [--close-fails NAME] "
      "[--write-fails NAME] [--fail-with EIO|EROFS|ENOSPC] [--fail-times N] "
      "[--read-altered NAME] [--read-fails NAME] [--fsync-hangs NAME] [--lookup-hangs NAME] "
      "[--slow-ms N] "
      "[--device DEVICE]\n",
      program);
  return 2;
}

}  // namespace

int main(int argc, char *argv[]) {
  if (argc < 3) return usage(argv[0]);
  std::string device = "kestran-faulty-stick";
  char *real = ::realpath(argv[1], nullptr);
  if (real == nullptr) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], std::strerror(errno));
    return 1;
  }
  backing = real;
  std::free(real);
  for (int i = 3; i < argc; i += 2) {
    if (i + 1 >= argc) return usage(argv[0]);
    const std::string option = argv[i];
    const char *value = argv[i + 1];
    if (option == "--fsync-fails")
      faults.fsyncFails = value;
    else if (option == "--write-fails")
      faults.writeFails = value;
    else if (option == "--fail-with" && errorNamed(value) != 0)
      faults.failWith = errorNamed(value);
    else if (option == "--fail-times")
      faults.failTimes = std::atoi(value);
    else if (option == "--close-fails")
      faults.closeFails = value;
    else if (option == "--read-altered")
      faults.readAltered = value;
    else if (option == "--read-fails")
      faults.readFails = value;
    else if (option == "--fsync-hangs")
      faults.fsyncHangs = value;
    else if (option == "--lookup-hangs")
      faults.lookupHangs = value;
    else if (option == "--slow-ms")
      faults.slowMs = std::atoi(value);
    else if (option == "--device")
      device = value;
    else
      return usage(argv[0]);
  }

  // Blocked here, before FUSE starts its threads, so that all of them inherit it.
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &usr1, nullptr);
  std::thread(releaseOnSignal).detach();

  // -f: foreground; use_ino: the backing folder's inode numbers, so that a
  // file keeps its identity and its hard links show; allow_other with
  // default_permissions: every user, as the kernel's modes allow.
  // fsname: the source the mount table names, a device where one was given.
  std::string options = "fsname=" + device +
                        ",subtype=kestran,use_ino,allow_other,"
                        "default_permissions";
  std::vector<char *> fuseArguments{argv[0], const_cast<char *>("-f"), const_cast<char *>("-o"),
                                    options.data(), argv[2]};
  const struct fuse_operations ops = operations();
  return fuse_main(static_cast<int>(fuseArguments.size()), fuseArguments.data(), &ops, nullptr);
}
