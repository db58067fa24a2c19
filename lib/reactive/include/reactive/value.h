#pragma once

#include <QObject>
#include <QPointer>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "reactive/subscription.h"

namespace reactive {

// An observable value: setting a different value notifies the subscribers with the new one.
// Neither copyable nor movable, since subscribers refer to it.
template <class T>
class Value {
 public:
  using Callback = std::function<void(const T&)>;

  Value() : value_() {}
  explicit Value(T initial) : value_(std::move(initial)) {}
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

  const T& get() const { return value_; }
  const T& operator()() const { return value_; }

  // Notifies only on a change, where T can be compared; always otherwise.
  void set(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (value == value_) return;
    }
    value_ = std::move(value);
    subscribers_->notify();
  }
  Value& operator=(T value) {
    set(std::move(value));
    return *this;
  }
  // Changes the value in place and notifies.
  void update(const std::function<void(T&)>& change) {
    change(value_);
    subscribers_->notify();
  }
  // Notifies without a change.
  void refresh() { subscribers_->notify(); }

  Subscription subscribe(Callback callback) {
    return reactive::subscribe(subscribers_, [this, callback = std::move(callback)] { callback(value_); });
  }
  // Calls `callback` on changes for as long as `context` lives.
  void subscribe(QObject* context, Callback callback) { subscribe(std::move(callback)).bindTo(context); }

 private:
  T value_;
  std::shared_ptr<Subscribers> subscribers_ = std::make_shared<Subscribers>();
};

}  // namespace reactive
