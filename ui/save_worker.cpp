#include "ui/save_worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace kestran {

struct SaveWorker::Queue {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> jobs;
  bool busy = false;
  bool ending = false;
  std::thread thread;

  void serve() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return ending || !jobs.empty(); });
      if (jobs.empty()) return;  // ending, and nothing left
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
      lock.unlock();
      job();
      lock.lock();
      busy = false;
    }
  }
};

SaveWorker::SaveWorker() : queue_(std::make_shared<Queue>()) {}

SaveWorker::~SaveWorker() {
  std::unique_lock<std::mutex> lock(queue_->mutex);
  queue_->ending = true;
  const bool idle = !queue_->busy && queue_->jobs.empty();
  queue_->changed.notify_all();
  lock.unlock();
  if (!queue_->thread.joinable()) return;
  if (idle)
    queue_->thread.join();
  else
    queue_->thread.detach();  // it holds the queue and ends once its job does
}

void SaveWorker::run(std::function<void()> job) {
  const std::lock_guard<std::mutex> lock(queue_->mutex);
  queue_->jobs.push_back(std::move(job));
  if (!queue_->thread.joinable())
    queue_->thread = std::thread([queue = queue_] { queue->serve(); });
  queue_->changed.notify_one();
}

}  // namespace kestran
