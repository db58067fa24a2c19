/*
 * Time in milliseconds, from a running timer or stepped by hand.
 */
#include <chart/core/clock.h>

namespace chart {

SystemClock::SystemClock() { timer_.start(); }

qint64 SystemClock::nowMs() const { return timer_.elapsed(); }

void ManualClock::advance(qint64 ms) {
  now_ += ms;
  // Emitted last: slots find now_ already moved.
  emit advanced();
}

}  // namespace chart
