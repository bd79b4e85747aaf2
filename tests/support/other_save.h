#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Another save to a stick (a second window, a script), holding the stick's
// save lock from a thread of its own, as a second process would: on Windows
// the thread that holds the lock may take it again.
class OtherSave {
 public:
  // Takes the lock of the folder `root` and holds it for `heldFor`, or until
  // this object ends.
  explicit OtherSave(const QString &root,
                     std::chrono::milliseconds heldFor = std::chrono::hours(1));
  ~OtherSave();
  OtherSave(const OtherSave &) = delete;
  OtherSave &operator=(const OtherSave &) = delete;

  // Whether the lock was taken.
  bool holds() const { return holds_; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool holds_ = false;
  bool ending_ = false;
  std::thread thread_;
};
