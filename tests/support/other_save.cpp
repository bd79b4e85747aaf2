#include "support/other_save.h"

#include "platform/held_root.h"
#include "platform/path_text.h"

namespace {

// The whole lock, as the program's own save takes it.
std::shared_ptr<void> takeWholeLock(const QString &root, QString &failure) {
  const kestran::HeldRoot held = kestran::HeldRoot::open(kestran::toFilesystemPath(root));
  auto lock = std::make_shared<kestran::SaveLock>(held.lockForSave(std::chrono::milliseconds(0)));
  if (lock->state() == kestran::SaveLock::State::Held) return lock;
  failure = QStringLiteral("the save lock of %1 could not be taken").arg(root);
  return nullptr;
}

}  // namespace

OtherSave::OtherSave(const QString &root, std::chrono::milliseconds heldFor, Locks locks) {
  thread_ = std::thread([this, root, heldFor, locks] {
    QString failure;
    // Taken and let go on this thread: a Windows mutex belongs to the thread
    // that took it.
    std::shared_ptr<void> held = locks == Locks::Both ? takeWholeLock(root, failure)
                                                      : takeSaveLockPart(root, locks, failure);
    std::unique_lock<std::mutex> guard(mutex_);
    holds_ = held != nullptr;
    failure_ = failure;
    started_ = true;
    changed_.notify_all();
    changed_.wait_for(guard, heldFor, [this] { return ending_; });
    held.reset();
  });
  std::unique_lock<std::mutex> guard(mutex_);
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
