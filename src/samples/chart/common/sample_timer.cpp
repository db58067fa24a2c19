#include "samples/chart/common/sample_timer.h"

SampleTimer::SampleTimer(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
}

void SampleTimer::restart(std::function<void()> onTimeout) {
  onTimeout_ = std::move(onTimeout);
  timer_.start();
}

void SampleTimer::cancel() {
  timer_.stop();
  onTimeout_ = nullptr;
}

void SampleTimer::fire() {
  timer_.stop();
  // The callback may restart the timer: it runs from a copy.
  const auto callback = std::exchange(onTimeout_, nullptr);
  if (callback) callback();
}
