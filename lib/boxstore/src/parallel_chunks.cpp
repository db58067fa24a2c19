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
struct ChunkRun {
  explicit ChunkRun(std::size_t count, const std::function<void(std::size_t)>& f)
      : chunks(count), left(std::ptrdiff_t(count)), work(&f) {}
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
};

}  // namespace

void runChunks(std::size_t chunks, const std::function<void(std::size_t)>& work) {
  if (chunks == 0) return;
  const auto run = std::make_shared<ChunkRun>(chunks, work);
  run->next.store(0, std::memory_order_release);
  QThreadPool* pool = QThreadPool::globalInstance();  // none once the program is ending
  const int threads = pool ? pool->maxThreadCount() : 1;
  const auto helpers = std::min<std::size_t>(chunks - 1, std::size_t(std::max(0, threads - 1)));
  for (std::size_t i = 0; i < helpers; ++i)
    if (!pool->tryStart([run] { run->take(); })) break;
  run->take();
  run->left.wait();
}

}  // namespace boxstore
