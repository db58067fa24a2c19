#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace pdf {

// What each code of a font stands for, held in pages of 256 codes made only where a code is set:
// a two-byte font names a few hundred of its 65,536 codes, and a full table of them would take
// megabytes on each read.
template <typename T>
class CodeTable {
 public:
  static constexpr uint32_t kPage = 256;

  CodeTable() = default;
  CodeTable(uint32_t size, T fallback) : size_(size), fallback_(std::move(fallback)) {}

  // Codes from 0 to size() - 1 can be set; others read as the fallback.
  uint32_t size() const { return size_; }
  const T& operator[](uint32_t code) const {
    const size_t page = code / kPage;
    return page < pages_.size() && pages_[page] ? (*pages_[page])[code % kPage] : fallback_;
  }
  void set(uint32_t code, T value) {
    if (code >= size_) return;
    const size_t page = code / kPage;
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) {
      pages_[page] = std::make_unique<std::array<T, kPage>>();
      pages_[page]->fill(fallback_);
    }
    (*pages_[page])[code % kPage] = std::move(value);
  }
  // Each value set (with the rest of its page), for changes that keep the codes.
  template <typename F>
  void forEachSet(F&& f) {
    for (auto& page : pages_)
      if (page)
        for (T& value : *page) f(value);
  }
  template <typename F>
  void forEachSet(F&& f) const {
    for (const auto& page : pages_)
      if (page)
        for (const T& value : *page) f(value);
  }
  // The table's own memory, without what its values point to.
  size_t bytes() const {
    size_t pages = 0;
    for (const auto& page : pages_) pages += page ? 1 : 0;
    return pages_.capacity() * sizeof(void*) + pages * sizeof(std::array<T, kPage>);
  }

 private:
  uint32_t size_ = 0;
  T fallback_{};
  std::vector<std::unique_ptr<std::array<T, kPage>>> pages_;
};

}  // namespace pdf
