/*
 * Holds the given pool in the shared container from construction to destruction, so a test
 * declares it before starting the work that should find that pool.
 */
#pragma once

#include <memory>
#include <utility>

#include "helpers/picture_pool.h"
#include "reactive/container.h"

// The program's pool, replaced by `pool` for one test.
class PoolInContainer {
 public:
  explicit PoolInContainer(std::shared_ptr<PicturePool> pool) {
    reactive::Container::instance().put(std::move(pool), true);
  }
  ~PoolInContainer() { reactive::Container::instance().remove<PicturePool>(true); }
  PoolInContainer(const PoolInContainer&) = delete;
  PoolInContainer& operator=(const PoolInContainer&) = delete;
};
