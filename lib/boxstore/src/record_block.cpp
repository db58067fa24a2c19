#include "boxstore/record_block.h"

#include <algorithm>
#include <cstdint>
#include <new>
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
// Big chunks are mapped on their own, aligned to and marked for huge pages where the system
// has them: the fresh memory of a big box then costs one page fault per 2 MB rather than one
// per 4 KB, which is much of what opening it costs. Only the pages touched are taken, so a
// chunk's unused end costs at most the rest of one huge page.
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kSmallPage = std::size_t(4) << 10;
// The first chunk of a block that expects its records holds them all, up to this size.
constexpr std::size_t kLargestExpectedChunk = std::size_t(64) << 20;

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

// Room for a chunk of `size` bytes. From a quarter of a huge page on it is mapped on its own
// and marked for huge pages: rounded up to whole huge pages when the part beyond the last whole
// one is at least a quarter of one, else that part keeps small pages (at most 128 of them). So
// a chunk costs at most three quarters of a huge page more than it needs. None when the system
// has no room.
Room takeRoom(std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (size >= kHugePage / 4) {
    const std::size_t whole = size / kHugePage * kHugePage;
    const std::size_t huge = size - whole >= kHugePage / 4 ? whole + kHugePage : whole;
    const std::size_t length = std::max(huge, (size + kSmallPage - 1) / kSmallPage * kSmallPage);
    // Mapped one huge page larger, then cut to a huge-page boundary at the start.
    void* map = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(map);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) ::munmap(map, aligned - start);
    const std::uintptr_t end = aligned + length;
    if (start + length + kHugePage > end) ::munmap(reinterpret_cast<void*>(end), start + length + kHugePage - end);
    // Only a hint: where it is refused the pages are small ones.
    if (huge > 0) ::madvise(reinterpret_cast<void*>(aligned), huge, MADV_HUGEPAGE);
    return Room(reinterpret_cast<std::byte*>(aligned), Release{length, true});
  }
#endif
  // operator new[] of std::byte is aligned for any fundamental type, as records need.
  return Room(new (std::nothrow) std::byte[size], Release{size, false});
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
  std::size_t expected = 0;
};

RecordBlock::RecordBlock(std::size_t expectedRecords) : chunks_(std::make_unique<Chunks>()) {
  chunks_->expected = expectedRecords;
}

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
  const auto roomLeft = [](const Chunk& c) { return roundUp(c.used) > c.size ? 0 : c.size - roundUp(c.used); };
  if (chunks_->list.empty() || roomLeft(chunks_->list.back()) < need) {
    Chunk chunk;
    if (chunks_->list.empty() && chunks_->expected > 1) {
      // Room for every record expected, in one chunk.
      chunk.size = chunks_->expected > (kLargestExpectedChunk - kRunHeader) / size
                       ? kLargestExpectedChunk
                       : kRunHeader + chunks_->expected * size;
      chunk.bytes = takeRoom(chunk.size);
    }
    if (!chunk.bytes) {
      const std::size_t grown =
          chunks_->list.empty() ? kFirstChunk : std::min(chunks_->list.back().size * 2, kLargestChunk);
      chunk.size = std::max(grown, need);
      chunk.bytes = takeRoom(chunk.size);
      if (!chunk.bytes) throw std::bad_alloc();
    }
    chunk.size = chunk.bytes.get_deleter().size;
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
