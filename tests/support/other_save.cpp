/*
 * Holds a folder's save lock from a second thread, which talks to its owner through flags guarded
 * by one mutex and one condition variable.
 */
#include "support/other_save.h"

#include "platform/held_root.h"
#include "platform/path_text.h"

OtherSave::OtherSave(const QString &root, std::chrono::milliseconds heldFor) {
  thread_ = std::thread([this, path = kestran::toFilesystemPath(root), heldFor] {
    const kestran::HeldRoot held = kestran::HeldRoot::open(path);
    const kestran::SaveLock lock = held.lockForSave(std::chrono::milliseconds(0));
    std::unique_lock<std::mutex> guard(mutex_);
    holds_ = lock.state() == kestran::SaveLock::State::Held;
    started_ = true;
    changed_.notify_all();
    // The lock object lives until this lambda returns, after heldFor or once ending_ is set,
    // whichever comes first.
    changed_.wait_for(guard, heldFor, [this] { return ending_; });
  });
  std::unique_lock<std::mutex> guard(mutex_);
  // Waits until the attempt is over, so holds_ is settled before holds() can be called.
  changed_.wait(guard, [this] { return started_; });
}

OtherSave::~OtherSave() {
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}
