#include "core/stick/silence_watch.h"

#include "core/text/translatable.h"

namespace kestran {

void SilenceWatch::restart() { note(SaveStep::Locked); }

void SilenceWatch::note(SaveStep step) {
  locking_ = step == SaveStep::Locking;
  lastSign_ = Clock::now().time_since_epoch().count();
}

SaveHooks SilenceWatch::hooks() {
  SaveHooks hooks;
  hooks.progress = [this](SaveStep step, std::string_view) { note(step); };
  return hooks;
}

SilenceWatch::Clock::duration SilenceWatch::untilSilent(Clock::time_point now) const {
  const Clock::time_point sign{Clock::duration(lastSign_.load())};
  // Another save may hold the stick for the whole wait for its lock.
  const Clock::duration allowed =
      locking_ ? Clock::duration(SaveLockWait + SilentAfter) : Clock::duration(SilentAfter);
  const Clock::duration since = now - sign;
  return since < allowed ? allowed - since : Clock::duration::zero();
}

Words SilenceWatch::silentWords(const std::filesystem::path &root) {
  return {QT_TRANSLATE_NOOP("kestran::StickWords", "%1 does not answer yet. Do not pull it out."),
          {pathValue(root)}};
}

}  // namespace kestran
