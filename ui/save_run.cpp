#include "ui/save_run.h"

#include <QMetaObject>
#include <QPointer>

#include <chrono>
#include <mutex>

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
  // The save's signs of life. Kept here rather than posted, so a save costs
  // the window no event per step: the window looks when its timer says the
  // stick may be silent.
  SilenceWatch watch;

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
  connect(&silence_, &QTimer::timeout, this, &SaveRun::lookForSigns);
}

SaveRun::~SaveRun() {
  const std::lock_guard<std::mutex> guard(channel_->mutex);
  channel_->run = nullptr;
}

bool SaveRun::anySaveRunning() { return runningSaves.load() > 0; }

void SaveRun::start() {
  running_ = true;
  silent_ = false;
  channel_->watch.restart();
  silence_.start(int(SilenceWatch::SilentAfter.count()));
}

void SaveRun::lookForSigns() {
  if (!running_) return;
  using namespace std::chrono;
  if (const auto left = channel_->watch.untilSilent(); left > steady_clock::duration::zero()) {
    if (silent_) {
      silent_ = false;
      emit progressed();
    }
    silence_.start(int(duration_cast<milliseconds>(left).count()) + 1);
    return;
  }
  if (!silent_) {
    silent_ = true;
    emit silent();
  }
  // Silent: look again soon, to tell as soon as the stick answers.
  silence_.start(SilentPollMs);
}

void SaveRun::stop() {
  running_ = false;
  silent_ = false;
  silence_.stop();
}

SaveHooks SaveRun::hooks() const {
  // Called on the save's thread.
  SaveHooks hooks;
  hooks.progress = [channel = channel_](SaveStep step, std::string_view) {
    channel->watch.note(step);
  };
  return hooks;
}

void SaveRun::plan(const std::filesystem::path &chosen, const SaveValues &values) {
  start();
  ++runningSaves;
  worker_.run([channel = channel_, chosen, values] {
    auto plan = std::make_shared<SavePlan>(planSave(chosen, values));
    channel->tell([plan](SaveRun *run) {
      run->stop();
      emit run->planned(plan);
    });
    --runningSaves;
  });
}

void SaveRun::carryOut(std::shared_ptr<SavePlan> plan) {
  start();
  ++runningSaves;
  worker_.run([channel = channel_, plan = std::move(plan), hooks = hooks()] {
    carryOutHere(channel, plan, hooks);
    --runningSaves;
  });
}

void SaveRun::carryOutHere(const std::shared_ptr<Channel> &channel,
                           const std::shared_ptr<SavePlan> &plan, const SaveHooks &hooks) {
  auto outcome = std::make_shared<SaveOutcome>(
      describeSave(saveParameterFiles(plan->folder.root, plan->contents, hooks), *plan));
  channel->tell([outcome](SaveRun *run) {
    run->stop();
    emit run->ended(outcome);
  });
}

}  // namespace kestran
