#pragma once

#include <QVariantMap>
#include <memory>
#include <utility>

#include "reactive/container.h"

// The route arguments of the page that builds T next. The binding registers one per controller
// that reads its page's arguments; its factory takes them, so each controller gets its own page's.
template <class T>
class RouteArguments {
 public:
  QVariantMap arguments;

  QVariantMap take() { return std::exchange(arguments, {}); }
};

// T for a page opened with `arguments`: a T that exists already keeps the arguments it was built with.
template <class T>
std::shared_ptr<T> findWithArguments(QVariantMap arguments) {
  auto& container = reactive::Container::instance();
  if (!container.isBuilt<T>())
    if (const auto pending = container.findIfRegistered<RouteArguments<T>>()) pending->arguments = std::move(arguments);
  return container.find<T>();
}
