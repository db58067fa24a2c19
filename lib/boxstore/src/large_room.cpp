#include "large_room.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace boxstore::largeroom {

namespace {

constexpr std::size_t kSmallPage = std::size_t(4) << 10;
// Ahead of the room: where the heap block it lies in starts.
constexpr std::size_t kHeader = sizeof(void*);

std::size_t hugePart(std::size_t size) {
  const std::size_t whole = size / kHugePage * kHugePage;
  return size - whole >= kHugePage / 2 ? whole + kHugePage : whole;
}

}  // namespace

std::size_t mappedLength(std::size_t size) {
  return std::max(hugePart(size), (size + kSmallPage - 1) / kSmallPage * kSmallPage);
}

void* take(std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // From the heap rather than a mapping of its own, so that room given back is taken again by
  // the next open without fresh pages; aligned to a huge page inside a block one huge page
  // larger, and marked for huge pages, so that fresh room costs a fault per 2 MB.
  const std::size_t length = mappedLength(size);
  if (length > std::size_t(-1) - kHugePage - kHeader) return nullptr;
  void* block = std::malloc(length + kHugePage + kHeader);
  if (!block) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(block) + kHeader;
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  std::memcpy(reinterpret_cast<void*>(aligned - kHeader), &block, sizeof block);
  // Only a hint: where it is refused the pages are small ones. Pages the heap has already
  // touched stay as they are.
  if (const std::size_t huge = hugePart(size); huge > 0)
    ::madvise(reinterpret_cast<void*>(aligned), huge, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
#else
  (void)size;
  return nullptr;
#endif
}

void give(void* room, std::size_t size) {
  (void)size;
  if (!room) return;
  void* block = nullptr;
  std::memcpy(&block, static_cast<const char*>(room) - kHeader, sizeof block);
  std::free(block);
}

}  // namespace boxstore::largeroom
