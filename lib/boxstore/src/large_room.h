#pragma once

#include <cstddef>

namespace boxstore::largeroom {

// Fresh memory costs a page fault per small page on first touch, which is much of what opening
// a big box costs; a huge page costs one fault for 2 MB, but the system clears all of it on that
// fault, used or not. Room from half a huge page on is therefore aligned to and marked for huge
// pages (see take); smaller room comes from the heap as usual.
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kFrom = kHugePage / 2;

// Whether room of `size` bytes is taken by take (only where the system has huge pages).
constexpr bool isLarge(std::size_t size) {
#if defined(__linux__)
  return size >= kFrom;
#else
  (void)size;
  return false;
#endif
}

// The length of room of `size` bytes (isLarge), all of it free to use: rounded up to whole huge
// pages when the part beyond the last whole one is at least half of one, else that part
// keeps small pages. So room costs at most half a huge page more than it needs.
std::size_t mappedLength(std::size_t size);
// Room of mappedLength(size) bytes (isLarge), aligned to a huge page; null when the system has
// none. Only the pages touched are taken.
void* take(std::size_t size);
// Gives back room that take(size) returned, with the same size.
void give(void* room, std::size_t size);

}  // namespace boxstore::largeroom
