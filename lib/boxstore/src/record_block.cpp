#include "boxstore/record_block.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "large_room.h"

namespace boxstore {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
// Chunks double from the first size: a small box does not touch memory it never uses, a big
// one takes few chunks.
constexpr std::size_t kFirstChunk = std::size_t(16) << 10;
constexpr std::size_t kLargestChunk = std::size_t(8) << 20;
// Big chunks are taken in huge pages where the system has them (largeroom).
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
  void operator()(std::byte* bytes) const {
    if (largeroom::isLarge(size)) largeroom::give(bytes, size);
    else delete[] bytes;
  }
};
using Room = std::unique_ptr<std::byte[], Release>;

// Room for a chunk of `size` bytes; none when the system has no room.
Room takeRoom(std::size_t size) {
  if (largeroom::isLarge(size)) return Room(static_cast<std::byte*>(largeroom::take(size)), Release{size});
  // operator new[] of std::byte is aligned for any fundamental type, as records need.
  return Room(new (std::nothrow) std::byte[size], Release{size});
}

struct Chunk {
  Room bytes;
  std::size_t size = 0;
  std::size_t start = 0;  // of the first run: the side room comes before it
  std::size_t used = 0;
};

}  // namespace

struct RecordBlock::Chunks {
  std::vector<Chunk> list;
  std::size_t expected = 0;
  bool expectedPlaced = false;  // the chunk for the records expected has been tried
  std::size_t sideBytes = 0;
  std::byte* side = nullptr;
  bool sideTaken = false;
};

RecordBlock::RecordBlock(std::size_t expectedRecords, std::size_t sideBytes) : chunks_(std::make_unique<Chunks>()) {
  chunks_->expected = expectedRecords;
  chunks_->sideBytes = sideBytes;
}

void* RecordBlock::side() {
  Chunks& c = *chunks_;
  if (c.sideTaken || c.sideBytes == 0) return nullptr;
  c.sideTaken = true;
  if (!c.side) {
    // No record made yet: the side room gets a chunk of its own, ahead of the records' chunks.
    Chunk chunk;
    chunk.bytes = takeRoom(c.sideBytes);
    if (!chunk.bytes) return nullptr;
    chunk.size = chunk.start = chunk.used = c.sideBytes;
    c.side = chunk.bytes.get();
    c.list.insert(c.list.begin(), std::move(chunk));
  }
  return c.side;
}

RecordBlock::~RecordBlock() {
  syncUsed();
  for (Chunk& chunk : chunks_->list) {
    for (std::size_t at = chunk.start; at < chunk.used;) {
      const auto* run = reinterpret_cast<const Run*>(chunk.bytes.get() + at);
      std::byte* first = chunk.bytes.get() + at + kRunHeader;
      for (std::size_t i = 0; i < run->count; ++i) run->destroy(first + i * run->size);
      at = roundUp(at + kRunHeader + run->count * run->size);
    }
  }
}

void RecordBlock::syncUsed() {
  if (next_) chunks_->list.back().used = std::size_t(next_ - chunks_->list.back().bytes.get());
}

void* RecordBlock::allocate(std::size_t size, Destroy destroy) {
  syncUsed();
  const std::size_t need = kRunHeader + size;
  const auto roomLeft = [](const Chunk& c) { return roundUp(c.used) > c.size ? 0 : c.size - roundUp(c.used); };
  if (chunks_->list.empty() || roomLeft(chunks_->list.back()) < need) {
    Chunk chunk;
    if (!chunks_->expectedPlaced && chunks_->expected > 1) {
      chunks_->expectedPlaced = true;
      // Room for every record expected, in one chunk, behind the side room when that is still to
      // be placed: the two then share their pages.
      const std::size_t side = chunks_->side || chunks_->sideTaken ? 0 : roundUp(chunks_->sideBytes);
      chunk.size = side + (chunks_->expected > (kLargestExpectedChunk - kRunHeader) / size
                               ? kLargestExpectedChunk
                               : kRunHeader + chunks_->expected * size);
      chunk.bytes = takeRoom(chunk.size);
      if (chunk.bytes && side > 0) {
        chunks_->side = chunk.bytes.get();
        chunk.start = chunk.used = side;
      }
    }
    if (!chunk.bytes) {
      const std::size_t grown =
          chunks_->list.empty() ? kFirstChunk : std::min(chunks_->list.back().size * 2, kLargestChunk);
      chunk.size = std::max(grown, need);
      chunk.bytes = takeRoom(chunk.size);
      if (!chunk.bytes) throw std::bad_alloc();
    }
    // Large room ends on a page boundary: what lies beyond the size asked for is free to use.
    if (largeroom::isLarge(chunk.size)) chunk.size = largeroom::mappedLength(chunk.size);
    chunks_->list.push_back(std::move(chunk));
  }
  Chunk& chunk = chunks_->list.back();
  const std::size_t start = roundUp(chunk.used);
  Run* run = ::new (chunk.bytes.get() + start) Run{destroy, size, 1};
  chunk.used = start + need;
  // The next records of this type are appended inline (appendToRun).
  runDestroy_ = destroy;
  runSize_ = size;
  runCount_ = &run->count;
  next_ = chunk.bytes.get() + chunk.used;
  end_ = chunk.bytes.get() + chunk.size;
  return chunk.bytes.get() + start + kRunHeader;
}

void RecordBlock::abandon() {
  --*runCount_;
  next_ -= runSize_;
}

}  // namespace boxstore
