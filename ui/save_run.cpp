#include "ui/save_run.h"

#include <QMetaObject>
#include <QPointer>

#include <cstdio>
#include <mutex>
#include <thread>

namespace kestran {
namespace {

std::atomic<int> runningSaves{0};

}  // namespace

// What the save's thread shares with the window: the window side may go
// away first (a close while the stick does not answer), and the thread then
// only finds no one to tell.
struct SaveRun::Channel {
  std::mutex mutex;
  QPointer<SaveRun> run;

  // Runs `reply` with the window's side on the window's thread, if it still
  // listens. The event is posted under the mutex, so the window cannot go in
  // between; an event for an object that went is dropped by Qt.
  template <typename Reply>
  void tell(Reply reply) {
    const std::lock_guard<std::mutex> guard(mutex);
    if (!run) return;
    SaveRun *listener = run.data();
    QMetaObject::invokeMethod(
        listener, [listener, reply = std::move(reply)] { reply(listener); }, Qt::QueuedConnection);
  }
};

SaveRun::SaveRun(QObject *parent) : QObject(parent), channel_(std::make_shared<Channel>()) {
  channel_->run = this;
  silence_.setSingleShot(true);
  connect(&silence_, &QTimer::timeout, this, [this] {
    silent_ = true;
    emit silent();
  });
}

SaveRun::~SaveRun() {
  const std::lock_guard<std::mutex> guard(channel_->mutex);
  channel_->run = nullptr;
}

bool SaveRun::anySaveRunning() { return runningSaves.load() > 0; }

void SaveRun::start() {
  running_ = true;
  silent_ = false;
  silence_.start(SilentAfterMs);
}

void SaveRun::stop() {
  running_ = false;
  silent_ = false;
  silence_.stop();
}

void SaveRun::plan(const std::filesystem::path &chosen, const SaveValues &values) {
  start();
  ++runningSaves;
  std::thread([channel = channel_, chosen, values] {
    auto plan = std::make_shared<SavePlan>(planSave(chosen, values));
    --runningSaves;
    channel->tell([plan](SaveRun *run) {
      run->stop();
      emit run->planned(plan);
    });
  }).detach();
}

void SaveRun::carryOut(std::shared_ptr<SavePlan> plan) {
  start();
  ++runningSaves;
  // The hooks are called on the save's thread.
  SaveHooks hooks;
  hooks.progress = [channel = channel_](SaveStep step, std::string_view) {
    channel->tell([step](SaveRun *run) {
      if (!run->running_) return;
      run->silent_ = false;
      // Another save may hold the stick for the whole wait for its lock.
      run->silence_.start(step == SaveStep::Locking ? int(SaveLockWait.count()) + SilentAfterMs
                                                    : SilentAfterMs);
      emit run->progressed();
    });
  };
  std::thread([channel = channel_, plan = std::move(plan), hooks = std::move(hooks)] {
    // The error lines go to standard output, as the window has always
    // written them, for whoever started it from a console.
    auto report = std::make_shared<SaveReport>(
        saveParameterFiles(plan->folder.root, plan->contents, stdout, hooks));
    --runningSaves;
    channel->tell([report](SaveRun *run) {
      run->stop();
      emit run->ended(report);
    });
  }).detach();
}

}  // namespace kestran
