/*
 * Runs callbacks kept in a shared list and ties each to a handle that ends it. List and handle
 * share the entry, while the handle holds the list only weakly, so either may go first.
 */
#include "reactive/subscription.h"

#include <QObject>
#include <vector>

namespace reactive {

void Subscribers::notify() {
  // Callbacks may subscribe or reset while this runs: the copy keeps the loop valid, and an entry
  // added meanwhile waits for the next call.
  const std::vector<std::shared_ptr<Entry>> current(entries.begin(), entries.end());
  for (const auto& entry : current) {
    if (entry->active) entry->callback();
  }
}

Subscription::Subscription(std::weak_ptr<Subscribers> owner, std::shared_ptr<Subscribers::Entry> entry)
    : owner_(std::move(owner)), entry_(std::move(entry)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    reset();
    owner_ = std::move(other.owner_);
    entry_ = std::move(other.entry_);
  }
  return *this;
}

Subscription::~Subscription() { reset(); }

void Subscription::reset() {
  if (!entry_) return;
  // Cleared before the removal, so a notify() already looping over its copy skips this entry.
  entry_->active = false;
  if (const auto owner = owner_.lock()) owner->entries.remove(entry_);
  entry_.reset();
  owner_.reset();
}

bool Subscription::isActive() const { return entry_ && entry_->active && !owner_.expired(); }

namespace {
// Owns a subscription as a child of the context object, so both end together.
class SubscriptionHolder : public QObject {
 public:
  SubscriptionHolder(QObject* parent, Subscription subscription)
      : QObject(parent), subscription_(std::move(subscription)) {}

 private:
  Subscription subscription_;
};
}  // namespace

void Subscription::bindTo(QObject* context) && {
  if (!context) return;
  // Stop calls as soon as the context starts dying, before its children go.
  auto entry = entry_;
  QObject::connect(context, &QObject::destroyed, [entry] { entry->active = false; });
  // Moved only after entry_ was copied above, since the move empties this object.
  new SubscriptionHolder(context, std::move(*this));
}

Subscription subscribe(const std::shared_ptr<Subscribers>& subscribers, Subscribers::Callback callback) {
  auto entry = std::make_shared<Subscribers::Entry>(Subscribers::Entry{std::move(callback), true});
  subscribers->entries.push_back(entry);
  // Dropping the returned handle ends the subscription at once.
  return Subscription(subscribers, entry);
}

}  // namespace reactive
