#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <typeindex>

#include "reactive/container.h"

namespace reactive {

// A screen of the navigation stack. The controller types a page owns are deleted from the
// container when the page leaves the stack (unless a page still on the stack owns them too).
class Page : public QWidget {
  Q_OBJECT
 public:
  explicit Page(QWidget* parent = nullptr, Container& container = Container::instance());

  // Finds T in the container and makes this page its owner.
  template <class T>
  std::shared_ptr<T> useController() {
    ownController<T>();
    return container_.find<T>();
  }
  template <class T>
  void ownController() {
    const std::type_index type(typeid(T));
    if (!owned_.contains(type)) owned_.append(type);
  }
  const QList<std::type_index>& ownedControllers() const { return owned_; }
  Container& container() const { return container_; }

 signals:
  // Once, as the page leaves the navigator's stack: the result it was popped with by
  // Navigator::back(result); an invalid QVariant when it left any other way. Connect to it (or
  // co_await it) to wait for a pushed page's answer.
  void popped(const QVariant& result);

 private:
  Container& container_;
  QList<std::type_index> owned_;
};

}  // namespace reactive
