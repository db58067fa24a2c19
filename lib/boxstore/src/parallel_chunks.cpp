#include "parallel_chunks.h"

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>

#include <QThreadPool>

namespace boxstore {

namespace {

// Shared with the pool's tasks, which may start only after runChunks has returned: such a
// late task finds no chunk left and touches nothing else.
struct ChunkRun : std::enable_shared_from_this<ChunkRun> {
  ChunkRun(std::size_t count, const std::function<void(std::size_t)>& f, QThreadPool* p, int helpers)
      : chunks(count), left(std::ptrdiff_t(count)), work(&f), pool(p), unstarted(helpers) {}

  // Waking a thread costs the waker a while (on some machines a good part of a millisecond),
  // so every thread started wakes two more, rather than the caller all of them.
  void startHelpers() {
    for (int i = 0; i < 2; ++i) {
      if (next.load(std::memory_order_relaxed) >= chunks || unstarted.fetch_sub(1, std::memory_order_relaxed) <= 0)
        return;
      auto self = shared_from_this();
      pool->tryStart([self] {
        self->startHelpers();
        self->take();
      });
    }
  }
  void take() {
    // Acquire: sees what the caller wrote before it handed out the chunks.
    for (std::size_t c; (c = next.fetch_add(1, std::memory_order_acquire)) < chunks;) {
      (*work)(c);
      left.count_down();
    }
  }

  const std::size_t chunks;
  std::atomic<std::size_t> next{0};
  std::latch left;
  const std::function<void(std::size_t)>* work;  // called only for a claimed chunk, while the caller waits
  QThreadPool* pool;
  std::atomic<int> unstarted;
};

}  // namespace

void runChunks(std::size_t chunks, const std::function<void(std::size_t)>& work) {
  if (chunks == 0) return;
  QThreadPool* pool = QThreadPool::globalInstance();  // none once the program is ending
  const int threads = pool ? pool->maxThreadCount() : 1;
  const auto helpers = int(std::min<std::size_t>(chunks - 1, std::size_t(std::max(0, threads - 1))));
  const auto run = std::make_shared<ChunkRun>(chunks, work, pool, helpers);
  run->next.store(0, std::memory_order_release);
  run->startHelpers();
  run->take();
  run->left.wait();
}

}  // namespace boxstore
