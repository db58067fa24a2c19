#include "boxstore/recent_texts.h"

namespace boxstore {

const QString* RecentTexts::matchNewPlace() {
  if (at_ >= kPlaces) return nullptr;
  // Places passed by empty texts are made too, never matched.
  places_.resize(at_ + 1);
  missed_ = &places_[at_++];
  return nullptr;
}

std::size_t RecentTexts::slotOf(const char* bytes, std::size_t size, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.text == 0) return i;
    if (slot.hash != hash) continue;
    const std::string& known = knownTexts_[slot.text - 1].bytes;
    if (known.size() == size && std::memcmp(known.data(), bytes, size) == 0) return i;
  }
}

const QString* RecentTexts::findKnown(const char* bytes, std::size_t size) {
  const Slot& slot = slots_[slotOf(bytes, size, qHashBits(bytes, size, seed_))];
  if (slot.text == 0) return nullptr;
  ++knownHits_;
  return &knownTexts_[slot.text - 1].text;
}

void RecentTexts::learnNew(const char* bytes, std::size_t size, const QString& text) {
  if (knownTexts_.size() >= kKnownTexts) {
    // Full: kept while it finds more texts than it holds, let go otherwise.
    if (knownHits_ < knownTexts_.size()) {
      knownOff_ = true;
      knownTexts_ = {};
      slots_ = {};
    }
    return;
  }
  if (2 * (knownTexts_.size() + 1) > slots_.size()) growSlots();
  const std::size_t hash = qHashBits(bytes, size, seed_);
  Slot& slot = slots_[slotOf(bytes, size, hash)];
  if (slot.text != 0) return;  // learnt already
  knownTexts_.push_back({std::string(bytes, size), text});
  slot = {hash, knownTexts_.size()};
}

void RecentTexts::growSlots() {
  std::vector<Slot> old(slots_.empty() ? kFirstSlots : 2 * slots_.size());
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.text == 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].text != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void RecentTexts::keepMissed(const char* bytes, std::size_t size, const QString& text) {
  Place* place = missed_;
  missed_ = nullptr;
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
