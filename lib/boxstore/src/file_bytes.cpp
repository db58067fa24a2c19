/*
 * Takes the buffer through LargeAllocator and returns it with the same size, which picks the
 * matching deallocation.
 */
#include "file_bytes.h"

#include "large_allocator.h"

namespace boxstore {

FileBytes::FileBytes(std::size_t size)
    : bytes_(size > 0 ? LargeAllocator<char>().allocate(size) : nullptr), size_(size) {}

void FileBytes::release() {
  if (bytes_) LargeAllocator<char>().deallocate(bytes_, size_);
  bytes_ = nullptr;
  size_ = 0;
}

}  // namespace boxstore
