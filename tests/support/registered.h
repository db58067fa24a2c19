#pragma once

#include <memory>

#include "reactive/container.h"

// The instance of W the container holds, or null.
template <class W>
std::shared_ptr<W> wrapper() {
  return reactive::Container::instance().find<W>();
}
