#pragma once

#include <cstddef>
#include <functional>

namespace boxstore {

// Runs work(0) ... work(chunks - 1), each once, on the calling thread and on idle threads of
// Qt's global pool, and returns when every chunk has run. The calling thread takes chunks as
// well, so the work ends even when the pool is busy elsewhere. `work` must not throw.
void runChunks(std::size_t chunks, const std::function<void(std::size_t)>& work);

}  // namespace boxstore
