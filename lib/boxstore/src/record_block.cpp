#include "boxstore/record_block.h"

#include <algorithm>
#include <vector>

namespace boxstore {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
// Chunks grow to this size: large enough that a big box takes few of them, small enough that
// a small box does not touch memory it never uses.
constexpr std::size_t kFirstChunk = std::size_t(16) << 10;
constexpr std::size_t kLargestChunk = std::size_t(1) << 20;

std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

// Records of one type made one after another lie side by side behind one run header, which
// says how to destroy them: a box's records cost no more than their own size.
struct Run {
  void (*destroy)(void*);
  std::size_t size;   // of each record
  std::size_t count;  // records in the run
};
constexpr std::size_t kRunHeader = (sizeof(Run) + kAlign - 1) / kAlign * kAlign;

struct Chunk {
  std::unique_ptr<std::byte[]> bytes;
  std::size_t size = 0;
  std::size_t used = 0;
};

}  // namespace

struct RecordBlock::Chunks {
  std::vector<Chunk> list;
  Run* run = nullptr;  // the last run, in the last chunk
};

RecordBlock::RecordBlock() : chunks_(std::make_unique<Chunks>()) {}

RecordBlock::~RecordBlock() {
  for (Chunk& chunk : chunks_->list) {
    for (std::size_t at = 0; at < chunk.used;) {
      const auto* run = reinterpret_cast<const Run*>(chunk.bytes.get() + at);
      std::byte* first = chunk.bytes.get() + at + kRunHeader;
      for (std::size_t i = 0; i < run->count; ++i) run->destroy(first + i * run->size);
      at = roundUp(at + kRunHeader + run->count * run->size);
    }
  }
}

void* RecordBlock::allocate(std::size_t size, Destroy destroy) {
  Run*& run = chunks_->run;
  if (run && run->destroy == destroy && run->size == size && chunks_->list.back().size - chunks_->list.back().used >= size) {
    Chunk& chunk = chunks_->list.back();
    std::byte* at = chunk.bytes.get() + chunk.used;
    chunk.used += size;
    ++run->count;
    return at;
  }
  const std::size_t need = kRunHeader + size;
  if (chunks_->list.empty() || chunks_->list.back().size - roundUp(chunks_->list.back().used) < need) {
    const std::size_t grown = chunks_->list.empty() ? kFirstChunk : std::min(chunks_->list.back().size * 2, kLargestChunk);
    Chunk chunk;
    chunk.size = std::max(grown, need);
    // operator new[] of std::byte is aligned for any fundamental type, as records need.
    chunk.bytes.reset(new std::byte[chunk.size]);
    chunks_->list.push_back(std::move(chunk));
  }
  Chunk& chunk = chunks_->list.back();
  const std::size_t start = roundUp(chunk.used);
  run = ::new (chunk.bytes.get() + start) Run{destroy, size, 1};
  chunk.used = start + need;
  return chunk.bytes.get() + start + kRunHeader;
}

void RecordBlock::abandon() {
  --chunks_->run->count;
  chunks_->list.back().used -= chunks_->run->size;
}

}  // namespace boxstore
