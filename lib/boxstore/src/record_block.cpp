#include "boxstore/record_block.h"

#include <algorithm>

namespace boxstore {

namespace {

// Chunks grow to this size: large enough that a big box takes few of them, small enough that
// a small box does not touch memory it never uses.
constexpr std::size_t kFirstChunk = std::size_t(16) << 10;
constexpr std::size_t kLargestChunk = std::size_t(1) << 20;

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

}  // namespace

RecordBlock::~RecordBlock() {
  for (Chunk& chunk : chunks_) {
    for (std::size_t at = 0; at < chunk.used;) {
      auto* header = reinterpret_cast<Header*>(chunk.bytes.get() + at);
      header->destroy(header + 1);
      at = header->next;
    }
  }
}

void* RecordBlock::allocate(std::size_t size, Destroy destroy) {
  const std::size_t need = sizeof(Header) + roundUp(std::max<std::size_t>(size, 1), kAlign);
  if (chunks_.empty() || chunks_.back().size - chunks_.back().used < need) {
    const std::size_t grown = chunks_.empty() ? kFirstChunk : std::min(chunks_.back().size * 2, kLargestChunk);
    Chunk chunk;
    chunk.size = std::max(grown, need);
    // operator new[] of std::byte is aligned for any fundamental type, as records need.
    chunk.bytes.reset(new std::byte[chunk.size]);
    chunks_.push_back(std::move(chunk));
  }
  Chunk& chunk = chunks_.back();
  lastStart_ = chunk.used;
  auto* header = ::new (chunk.bytes.get() + chunk.used) Header{destroy, chunk.used + need};
  chunk.used += need;
  return header + 1;
}

void RecordBlock::abandon() { chunks_.back().used = lastStart_; }

}  // namespace boxstore
