#pragma once

#include <algorithm>

namespace kestran {

// When a spinner arrow that is held down steps again. The first repeat comes
// 300 ms after the press; every tick made while the pointer is over the
// pressed arrow shortens the next interval by 25 ms, down to 100 ms, and
// steps. A tick while the pointer is elsewhere makes no step and keeps the
// interval: the timer keeps running.
class RepeatSchedule {
 public:
  static constexpr int FirstDelayMs = 300;
  static constexpr int SpeedUpMs = 25;
  static constexpr int MinimumIntervalMs = 100;

  struct Tick {
    bool step;
    int nextIntervalMs;
  };

  // The arrow was pressed: the delay until the first tick.
  int start() {
    intervalMs_ = FirstDelayMs;
    return intervalMs_;
  }

  Tick tick(bool pointerOverArrow) {
    if (!pointerOverArrow) return {false, intervalMs_};
    intervalMs_ = std::max(intervalMs_ - SpeedUpMs, MinimumIntervalMs);
    return {true, intervalMs_};
  }

 private:
  int intervalMs_ = FirstDelayMs;
};

}  // namespace kestran
