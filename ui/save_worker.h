#pragma once

#include <functional>
#include <memory>

namespace kestran {

// The one thread a window saves on: kept from its first save on, so that a
// save costs no thread start, and each job runs on it in turn (a save's lock
// is taken and let go on the same thread, as Windows wants). Ending it while
// a job still runs (a stick that never answers) leaves the job to finish on
// its own: the thread is let go, never waited for.
class SaveWorker {
 public:
  SaveWorker();
  ~SaveWorker();
  SaveWorker(const SaveWorker &) = delete;
  SaveWorker &operator=(const SaveWorker &) = delete;

  // Runs `job` on the worker's thread after the jobs before it.
  void run(std::function<void()> job);

 private:
  struct Queue;
  std::shared_ptr<Queue> queue_;
};

}  // namespace kestran
