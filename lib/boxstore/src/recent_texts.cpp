#include "boxstore/recent_texts.h"

namespace boxstore {

const QString* RecentTexts::matchNewPlace() {
  if (at_ >= kPlaces) return nullptr;
  // Places passed by empty texts are made too, never matched.
  places_.resize(at_ + 1);
  missed_ = &places_[at_++];
  return nullptr;
}

void RecentTexts::keep(const char* bytes, std::size_t size, const QString& text) {
  Place* place = missed_;
  missed_ = nullptr;
  if (!place) return;
  if (++place->misses >= kMissesToGiveUp) {
    // Texts that differ from value to value: kept, each would only cost a reference more.
    place->off = true;
    place->kept = false;
    place->bytes = std::string();
    place->text = QString();
    return;
  }
  // Assigned into the place's own buffer, which keeps its room from one text to the next.
  place->bytes.assign(bytes, size);
  place->kept = true;
  place->text = text;
}

}  // namespace boxstore
