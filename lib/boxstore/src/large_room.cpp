#include "large_room.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace boxstore::largeroom {

namespace {

constexpr std::size_t kSmallPage = std::size_t(4) << 10;

std::size_t hugePart(std::size_t size) {
  const std::size_t whole = size / kHugePage * kHugePage;
  return size - whole >= kHugePage / 4 ? whole + kHugePage : whole;
}

}  // namespace

std::size_t mappedLength(std::size_t size) {
  return std::max(hugePart(size), (size + kSmallPage - 1) / kSmallPage * kSmallPage);
}

void* take(std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const std::size_t length = mappedLength(size);
  // Mapped one huge page larger, then cut to a huge-page boundary at the start.
  void* map = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(map);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) ::munmap(map, aligned - start);
  const std::uintptr_t end = aligned + length;
  if (start + length + kHugePage > end) ::munmap(reinterpret_cast<void*>(end), start + length + kHugePage - end);
  // Only a hint: where it is refused the pages are small ones.
  if (const std::size_t huge = hugePart(size); huge > 0) ::madvise(reinterpret_cast<void*>(aligned), huge, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
#else
  (void)size;
  return nullptr;
#endif
}

void give(void* room, std::size_t size) {
#if defined(__linux__)
  ::munmap(room, mappedLength(size));
#else
  (void)room;
  (void)size;
#endif
}

}  // namespace boxstore::largeroom
