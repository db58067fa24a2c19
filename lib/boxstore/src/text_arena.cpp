#include "boxstore/text_arena.h"

namespace boxstore {

void TextArena::newChunk() {
  letGo();
  auto [header, data] = QTypedArrayData<char16_t>::allocate(kChunkUnits);
  Q_CHECK_PTR(header);
  // The arena's own reference, and one for each text to come.
  mostTexts_ = int(header->allocatedCapacity());
  header->ref_.fetchAndAddRelaxed(mostTexts_);
  chunk_ = header;
  next_ = data;
  end_ = data + mostTexts_;
  taken_ = 0;
}

void TextArena::letGo() {
  if (!chunk_) return;
  // The texts' references stay; the arena's and those of texts never taken go. Released: the
  // texts were written on this thread, and whoever frees the chunk reads them first.
  const int unused = 1 + mostTexts_ - taken_;
  if (chunk_->ref_.fetchAndSubOrdered(unused) == unused) QTypedArrayData<char16_t>::deallocate(chunk_);
  chunk_ = nullptr;
  next_ = end_ = nullptr;
}

}  // namespace boxstore
