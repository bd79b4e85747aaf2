#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Another save to a stick (a second window, a script), holding the stick's
// save lock from a thread of its own, as a second process would: on Windows
// the thread that holds the lock may take it again.
class OtherSave {
 public:
  // Which parts of the save lock the other save takes. On POSIX systems a
  // save locks a file on the computer (in /run/lock) and the stick's root
  // folder itself: a save from another mount namespace, which sees another
  // /run/lock, meets only the root's lock, and an older program perhaps
  // only the file's. Windows has one lock, a named mutex, and only Both.
  enum class Locks { Both, RootFolderOnly, LockFileOnly };

  // Takes `locks` of the folder `root` and holds them for `heldFor`, or
  // until this object ends.
  explicit OtherSave(const QString &root, std::chrono::milliseconds heldFor = std::chrono::hours(1),
                     Locks locks = Locks::Both);
  ~OtherSave();
  OtherSave(const OtherSave &) = delete;
  OtherSave &operator=(const OtherSave &) = delete;

  // Whether the locks were taken.
  bool holds() const { return holds_; }
  // Why they were not; empty when they were.
  QString failure() const { return failure_; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool holds_ = false;
  bool ending_ = false;
  QString failure_;
  std::thread thread_;
};

// What holds one part of a save lock alone (RootFolderOnly, LockFileOnly),
// each system's own (support/<system>/save_lock_parts.cpp); letting it go
// ends it. Null, with `failure` set, when it could not be taken.
std::shared_ptr<void> takeSaveLockPart(const QString &root, OtherSave::Locks part,
                                       QString &failure);

// The lock file a save to the stick at `root` takes in the folder `lockFolder`
// (such as /run/lock), as every save on this computer names it; empty on a
// system that keeps no lock file.
QString saveLockFileIn(const QString &lockFolder, const QString &root);
