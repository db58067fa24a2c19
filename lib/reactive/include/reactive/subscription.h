#pragma once

#include <functional>
#include <list>
#include <memory>

class QObject;

namespace reactive {

// The subscribers of one observable. Notifying walks a copy, so a subscriber may
// unsubscribe (or subscribe others) while it is called.
class Subscribers {
 public:
  using Callback = std::function<void()>;
  struct Entry {
    Callback callback;
    bool active = true;
  };
  std::list<std::shared_ptr<Entry>> entries;

  void notify();
};

// Ends its subscription when destroyed or reset; harmless when the observable went first.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<Subscribers> owner, std::shared_ptr<Subscribers::Entry> entry);
  Subscription(Subscription&& other) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription();

  void reset();
  bool isActive() const;
  // Keeps the subscription until `context` is destroyed.
  void bindTo(QObject* context) &&;

 private:
  std::weak_ptr<Subscribers> owner_;
  std::shared_ptr<Subscribers::Entry> entry_;
};

Subscription subscribe(const std::shared_ptr<Subscribers>& subscribers, Subscribers::Callback callback);

}  // namespace reactive
