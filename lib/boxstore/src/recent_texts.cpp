#include "boxstore/recent_texts.h"

#include <cstring>

namespace boxstore {

const QString* RecentTexts::match(const char* bytes, std::size_t size) {
  missed_ = nullptr;
  if (at_ >= kPlaces) return nullptr;
  if (at_ == places_.size()) places_.emplace_back();
  Place& place = places_[at_++];
  if (place.off) return nullptr;
  if (place.bytes && place.size == size && std::memcmp(place.bytes, bytes, size) == 0) {
    place.misses = 0;
    return &place.text;
  }
  missed_ = &place;
  return nullptr;
}

void RecentTexts::keep(const char* bytes, std::size_t size, const QString& text) {
  Place* place = missed_;
  missed_ = nullptr;
  if (!place) return;
  if (++place->misses >= kMissesToGiveUp) {
    // Texts that differ from value to value: kept, each would only cost a reference more.
    place->off = true;
    place->bytes = nullptr;
    place->text = QString();
    return;
  }
  place->bytes = bytes;
  place->size = size;
  place->text = text;
}

}  // namespace boxstore
