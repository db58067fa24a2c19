#include "app/data/repository/alert/alert_sync_progress.h"

#include <QFuture>
#include <qcoro/qcorofuture.h>
#include <utility>

AlertSyncProgress::Turn::Turn(Turn&& other) noexcept : gate_(std::exchange(other.gate_, nullptr)) {}

AlertSyncProgress::Turn& AlertSyncProgress::Turn::operator=(Turn&& other) noexcept {
  if (this == &other) return *this;
  if (gate_) gate_->leave();
  gate_ = std::exchange(other.gate_, nullptr);
  return *this;
}

AlertSyncProgress::Turn::~Turn() {
  if (gate_) gate_->leave();
}

QCoro::Task<AlertSyncProgress::Turn> AlertSyncProgress::enter() { return take(true); }

QCoro::Task<AlertSyncProgress::Turn> AlertSyncProgress::enterToWrite() { return take(false); }

void AlertSyncProgress::announceBusy() {
  if (announced_) return;
  announced_ = true;
  emit busyChanged(true);
}

QCoro::Task<AlertSyncProgress::Turn> AlertSyncProgress::take(bool announce) {
  if (!busy_) {
    busy_ = true;
    if (announce) announceBusy();
    co_return Turn(this);
  }
  QPromise<void>& promise = waiting_.emplace_back();
  promise.start();
  const QFuture<void> handedOver = promise.future();
  // The caller holds the gate, so it is alive when the flow before hands the turn over; the gate
  // stayed busy in between, so nobody came in first.
  co_await handedOver;
  if (announce) announceBusy();
  co_return Turn(this);
}

AlertSyncProgress::Turn AlertSyncProgress::tryEnter() {
  if (busy_) return {};
  busy_ = true;
  announceBusy();
  return Turn(this);
}

void AlertSyncProgress::leave() {
  if (!waiting_.empty()) {
    // The next flow resumes in a turn of the event loop of its own, never inside the one ending.
    QPromise<void> next = std::move(waiting_.front());
    waiting_.pop_front();
    next.finish();
    return;
  }
  busy_ = false;
  if (!announced_) return;
  announced_ = false;
  emit busyChanged(false);
}

void AlertSyncProgress::begin() {
  if (underWay_++ == 0) emit started();
}

void AlertSyncProgress::end(const QString& failure) {
  if (--underWay_ == 0) emit ended(failure);
}
