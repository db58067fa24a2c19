#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "large_room.h"

namespace boxstore {

// Allocates arrays of half a huge page and more in huge pages (largeroom), smaller ones
// from the heap: a big box's entries are written once at open, and in small pages that first
// touch would fault once every 4 KB. It may be given room that someone else owns (a record
// block's side room, see RecordBlock::side), which its first allocation that fits then takes and
// which is never given back here.
template <class T>
class LargeAllocator {
 public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;

  LargeAllocator() = default;
  LargeAllocator(void* room, std::size_t roomBytes) : room_(room), roomBytes_(room ? roomBytes : 0) {}
  template <class U>
  LargeAllocator(const LargeAllocator<U>&) {}  // NOLINT(google-explicit-constructor)

  // A copy of a container allocates afresh.
  LargeAllocator select_on_container_copy_construction() const { return {}; }

  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t size = n * sizeof(T);
    if (room_ && !roomTaken_ && size <= roomBytes_) {
      roomTaken_ = true;
      return static_cast<T*>(room_);
    }
    if (largeroom::isLarge(size)) {
      if (void* room = largeroom::take(size)) return static_cast<T*>(room);
      throw std::bad_alloc();
    }
    return static_cast<T*>(::operator new(size));
  }
  void deallocate(T* p, std::size_t n) {
    if (p == room_) return;
    const std::size_t size = n * sizeof(T);
    if (largeroom::isLarge(size)) largeroom::give(p, size);
    else ::operator delete(p);
  }

  // Whether `p` is the room given at construction.
  bool isRoom(const void* p) const { return room_ && p == room_; }

  friend bool operator==(const LargeAllocator& a, const LargeAllocator& b) { return a.room_ == b.room_; }

 private:
  void* room_ = nullptr;
  std::size_t roomBytes_ = 0;
  bool roomTaken_ = false;
};

}  // namespace boxstore
