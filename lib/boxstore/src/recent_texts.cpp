#include "boxstore/recent_texts.h"

namespace boxstore {

const QString* RecentTexts::matchNewPlace() {
  if (at_ >= kPlaces) return nullptr;
  // Places passed by empty texts are made too, never matched.
  places_.resize(at_ + 1);
  missed_ = &places_[at_++];
  return nullptr;
}

const QString* RecentTexts::known(const char* bytes, std::size_t size) {
  if (knownOff_ || size > kKnownBytes) return nullptr;
  const auto it = known_.find(std::string_view(bytes, size));
  if (it == known_.end()) return nullptr;
  ++knownHits_;
  return &it->second;
}

void RecentTexts::learn(const char* bytes, std::size_t size, const QString& text) {
  if (knownOff_ || size > kKnownBytes) return;
  if (known_.size() >= kKnownTexts) {
    // Full: kept while it finds more texts than it holds, let go otherwise.
    if (knownHits_ < known_.size()) {
      knownOff_ = true;
      known_ = {};
    }
    return;
  }
  known_.emplace(std::string(bytes, size), text);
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
