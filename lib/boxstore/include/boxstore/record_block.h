#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace boxstore {

// One block of memory for the records a box decodes at open, instead of one allocation each.
// Records are made here and handed out as shared pointers that share the block's ownership,
// so the block, and every record in it, lives as long as any record made in it. Only records
// that no other record of the block holds may be made here: a record in the block holding a
// pointer into it would keep the block alive for ever (the reader takes care of that).
// Filled on one thread; may be released on any.
class RecordBlock {
 public:
  // `expectedRecords`: about how many records of one type are to be made here; their room is
  // taken at once, with the first of them. `sideBytes`: room for data kept beside the records
  // (a box's entries), placed ahead of them in that same room so that both share their pages.
  explicit RecordBlock(std::size_t expectedRecords = 0, std::size_t sideBytes = 0);
  ~RecordBlock();  // destroys every record made here
  RecordBlock(const RecordBlock&) = delete;
  RecordBlock& operator=(const RecordBlock&) = delete;

  // The side room asked for at construction, aligned for any fundamental type, living as long as
  // the block: in the room of the records expected when the first of them has been made, in a
  // room of its own when none has. Handed out once; null after that, when no side room was asked
  // for, or when the system has no room.
  void* side();

  // A default-constructed T owned by the block.
  template <class T>
  T* construct() {
    static_assert(alignof(T) <= alignof(std::max_align_t), "a record type aligned beyond the block's alignment");
    void* at = appendToRun(sizeof(T), &destroy<T>);
    if (!at) at = allocate(sizeof(T), &destroy<T>);
    try {
      return ::new (at) T();
    } catch (...) {
      abandon();
      throw;
    }
  }

 private:
  using Destroy = void (*)(void*);
  template <class T>
  static void destroy(void* object) {
    static_cast<T*>(object)->~T();
  }
  // Room for one record behind the last of the same type, when the last chunk has it; else null.
  // Kept here, inline: most records of a box take this path.
  void* appendToRun(std::size_t size, Destroy destroy) {
    if (runDestroy_ != destroy || runSize_ != size || std::size_t(end_ - next_) < size) return nullptr;
    void* at = next_;
    next_ += size;
    ++*runCount_;
    return at;
  }
  // Room for one record; the record itself is the caller's to construct.
  void* allocate(std::size_t size, Destroy destroy);
  // Takes back the room of the last allocation, whose record could not be constructed.
  void abandon();
  // Brings the last chunk's count of used bytes up to the records appended inline.
  void syncUsed();

  struct Chunks;
  std::unique_ptr<Chunks> chunks_;
  // The last run and the free room of the last chunk, for appendToRun.
  Destroy runDestroy_ = nullptr;
  std::size_t runSize_ = 0;
  std::size_t* runCount_ = nullptr;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
};

}  // namespace boxstore
