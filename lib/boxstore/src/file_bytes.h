#pragma once

#include <cstddef>
#include <utility>

namespace boxstore {

// Bytes read from a data file, in room of their own: in huge pages when big enough (see
// LargeAllocator), from the heap otherwise. Move-only.
class FileBytes {
 public:
  FileBytes() = default;
  // `size` bytes, not yet written. Throws std::bad_alloc.
  explicit FileBytes(std::size_t size);
  ~FileBytes() { release(); }
  FileBytes(FileBytes&& other) noexcept
      : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  FileBytes& operator=(FileBytes&& other) noexcept {
    if (this != &other) {
      release();
      bytes_ = std::exchange(other.bytes_, nullptr);
      size_ = std::exchange(other.size_, 0);
    }
    return *this;
  }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  char* data() { return bytes_; }
  const char* data() const { return bytes_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  void release();

  char* bytes_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace boxstore
