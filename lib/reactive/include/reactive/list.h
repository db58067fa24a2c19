/*
 * Wraps a QList so that each mutator edits items_ and then calls changed(), which notifies through
 * the shared Subscribers object. Unlike Value, it compares nothing, so assigning an equal list
 * notifies as well.
 */
#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <utility>

#include "reactive/subscription.h"

namespace reactive {

// An observable list: every change notifies the subscribers with the whole list.
template <class T>
class List {
 public:
  using Callback = std::function<void(const QList<T>&)>;

  List() = default;
  explicit List(QList<T> items) : items_(std::move(items)) {}
  // Subscriptions capture `this`, so a list must stay at its address; deleting the copy operations
  // rules out moves too.
  List(const List&) = delete;
  List& operator=(const List&) = delete;

  const QList<T>& items() const { return items_; }
  const QList<T>& operator()() const { return items_; }
  qsizetype size() const { return items_.size(); }
  bool isEmpty() const { return items_.isEmpty(); }
  const T& at(qsizetype index) const { return items_.at(index); }

  void assign(QList<T> items) {
    items_ = std::move(items);
    changed();
  }
  void append(T item) {
    items_.append(std::move(item));
    changed();
  }
  // `index` may run from 0 to size(), where size() appends; replace and removeAt need an existing
  // item.
  void insert(qsizetype index, T item) {
    items_.insert(index, std::move(item));
    changed();
  }
  void replace(qsizetype index, T item) {
    items_.replace(index, std::move(item));
    changed();
  }
  void removeAt(qsizetype index) {
    items_.removeAt(index);
    changed();
  }
  void clear() {
    items_.clear();
    changed();
  }
  // Changes the list in place and notifies once.
  void update(const std::function<void(QList<T>&)>& change) {
    change(items_);
    changed();
  }
  void refresh() { changed(); }

  // The callback gets the live items_, not a snapshot, and stops once the returned Subscription is
  // dropped, so the caller has to keep it.
  Subscription subscribe(Callback callback) {
    return reactive::subscribe(subscribers_, [this, callback = std::move(callback)] { callback(items_); });
  }
  void subscribe(QObject* context, Callback callback) { subscribe(std::move(callback)).bindTo(context); }

 private:
  void changed() { subscribers_->notify(); }

  QList<T> items_;
  std::shared_ptr<Subscribers> subscribers_ = std::make_shared<Subscribers>();
};

}  // namespace reactive
