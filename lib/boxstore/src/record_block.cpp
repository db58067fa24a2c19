#include "boxstore/record_block.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace boxstore {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
// Chunks double from the first size: a small box does not touch memory it never uses, a big
// one takes few chunks.
constexpr std::size_t kFirstChunk = std::size_t(16) << 10;
constexpr std::size_t kLargestChunk = std::size_t(8) << 20;
// From this size on a chunk is mapped on its own, aligned to and marked for huge pages where
// the system has them: the fresh memory of a big box then costs one page fault per 2 MB
// rather than one per 4 KB, which is much of what opening it costs. Only the pages touched are
// taken, so a chunk's unused end costs at most the rest of one huge page.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

// Records of one type made one after another lie side by side behind one run header, which
// says how to destroy them: a box's records cost no more than their own size.
struct Run {
  void (*destroy)(void*);
  std::size_t size;   // of each record
  std::size_t count;  // records in the run
};
constexpr std::size_t kRunHeader = (sizeof(Run) + kAlign - 1) / kAlign * kAlign;

// Gives a chunk's memory back the way it was taken.
struct Release {
  std::size_t size = 0;
  bool mapped = false;
  void operator()(std::byte* bytes) const {
#if defined(__linux__)
    if (mapped) {
      ::munmap(bytes, size);
      return;
    }
#endif
    delete[] bytes;
  }
};
using Room = std::unique_ptr<std::byte[], Release>;

Room takeRoom(std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (size % kHugePage == 0) {
    // Mapped one huge page larger, then cut to a huge-page boundary at both ends.
    void* map = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map != MAP_FAILED) {
      const auto start = reinterpret_cast<std::uintptr_t>(map);
      const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
      if (aligned > start) ::munmap(map, aligned - start);
      const std::uintptr_t end = aligned + size;
      if (start + size + kHugePage > end) ::munmap(reinterpret_cast<void*>(end), start + size + kHugePage - end);
      // Only a hint: where it is refused the pages are small ones.
      ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
      return Room(reinterpret_cast<std::byte*>(aligned), Release{size, true});
    }
  }
#endif
  // operator new[] of std::byte is aligned for any fundamental type, as records need.
  return Room(new std::byte[size], Release{size, false});
}

struct Chunk {
  Room bytes;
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
    chunk.bytes = takeRoom(chunk.size);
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
