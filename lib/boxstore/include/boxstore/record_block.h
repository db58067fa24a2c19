#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace boxstore {

// One block of memory for the records a box decodes at open, instead of one allocation each.
// Records are made here and handed out as shared pointers that share the block's ownership,
// so the block, and every record in it, lives as long as any record made in it. Only records
// that no other record of the block holds may be made here: a record in the block holding a
// pointer into it would keep the block alive for ever (the reader takes care of that).
// Filled on one thread; may be released on any.
class RecordBlock {
 public:
  RecordBlock() = default;
  ~RecordBlock();  // destroys every record made here
  RecordBlock(const RecordBlock&) = delete;
  RecordBlock& operator=(const RecordBlock&) = delete;

  // A default-constructed T owned by the block.
  template <class T>
  T* construct() {
    static_assert(alignof(T) <= kAlign, "a record type aligned beyond the block's alignment");
    void* at = allocate(sizeof(T), [](void* object) { static_cast<T*>(object)->~T(); });
    try {
      return ::new (at) T();
    } catch (...) {
      abandon();
      throw;
    }
  }

 private:
  using Destroy = void (*)(void*);
  static constexpr std::size_t kAlign = alignof(std::max_align_t);
  // Each record is preceded by how to destroy it and how far the next one starts.
  struct Header {
    Destroy destroy;
    std::size_t next;
  };
  static_assert(sizeof(Header) % kAlign == 0);
  struct Chunk {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
    std::size_t used = 0;
  };

  // Room for one record, its header written; the record itself is the caller's to construct.
  void* allocate(std::size_t size, Destroy destroy);
  // Takes back the room of the last allocation, whose record could not be constructed.
  void abandon();

  std::vector<Chunk> chunks_;
  std::size_t lastStart_ = 0;
};

}  // namespace boxstore
