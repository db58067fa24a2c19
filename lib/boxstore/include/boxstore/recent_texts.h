#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <QHashFunctions>
#include <QString>

#include "boxstore/text_arena.h"

namespace boxstore {

// The texts of the value read before, place by place (the first text of a value, the second,
// ...), for the readers of one box's open. Records of a box repeat many of their texts from one
// to the next (a unit, a state, a building): a text with the same bytes at the same place is
// shared with the one before rather than decoded and allocated again. The bytes are remembered as
// a copy: the caller's may be gone by the next value. A place whose text keeps changing is given
// up, so unique texts cost no more than a comparison. Filled on one thread.
class RecentTexts {
 public:
  // Where the texts of this open that are decoded anew are made.
  TextArena& arena() { return arena_; }

  // The next value begins: its first text is matched against the first of the value before.
  void nextValue() { at_ = 0; }

  // The text of `size` bytes at `bytes`, found at the next place: the text shared with the
  // value before, or null when it must be decoded (then `keep` what was decoded).
  const QString* match(const char* bytes, std::size_t size) {
    missed_ = nullptr;
    if (at_ >= places_.size()) return matchNewPlace();
    Place& place = places_[at_++];
    if (place.off) return nullptr;
    if (place.kept && place.bytes.size() == size && (size == 0 || std::memcmp(place.bytes.data(), bytes, size) == 0)) {
      place.misses = 0;
      return &place.text;
    }
    missed_ = &place;
    return nullptr;
  }
  // An empty text at the next place: it takes no comparison, and shares `empty()`.
  void pass() {
    missed_ = nullptr;
    ++at_;
  }
  // An empty text, not a null one.
  const QString& empty() const { return empty_; }
  // A text with these bytes decoded earlier in this open, at any place, or null. Records repeat
  // texts beyond the value before (a building's name in each of its readings). Given up, and
  // its texts let go, once it is full and has been of little use, so that a box of unique texts
  // pays for a bounded number of lookups only.
  const QString* known(const char* bytes, std::size_t size) {
    // Checked here: once given up, most texts of a box pass without a call.
    if (knownOff_ || size > kKnownBytes || knownTexts_.empty()) return nullptr;
    return findKnown(bytes, size);
  }
  // Remembers a text decoded from `bytes` for known().
  void learn(const char* bytes, std::size_t size, const QString& text) {
    if (!knownOff_ && size <= kKnownBytes) learnNew(bytes, size, text);
  }
  // The text decoded for the place that `match` has just missed.
  void keep(const char* bytes, std::size_t size, const QString& text) {
    if (missed_) keepMissed(bytes, size, text);
  }

 private:
  const QString* findKnown(const char* bytes, std::size_t size);
  void learnNew(const char* bytes, std::size_t size, const QString& text);
  void keepMissed(const char* bytes, std::size_t size, const QString& text);
  // match() at a place no value has reached before: a miss, or none past the last place.
  const QString* matchNewPlace();

  struct Place {
    std::string bytes;  // of `text`, once kept
    bool kept = false;
    QString text;
    int misses = 0;    // in a row
    bool off = false;  // given up
  };
  static constexpr std::size_t kPlaces = 64;
  static constexpr int kMissesToGiveUp = 32;

  static constexpr std::size_t kKnownTexts = 4096;
  static constexpr std::size_t kKnownBytes = 256;
  static constexpr std::size_t kFirstSlots = 256;  // doubled while half full, up to 2 × kKnownTexts

  // The slot where `bytes` lies, or the empty one where it would go.
  std::size_t slotOf(const char* bytes, std::size_t size, std::size_t hash) const;
  void growSlots();

  TextArena arena_;
  std::vector<Place> places_;
  // Known texts by open addressing: a slot holds the hash and the index + 1 of its text (0: empty).
  // Cheaper than a node map for the one lookup that most texts of a record cost.
  struct KnownText {
    std::string bytes;
    QString text;
  };
  struct Slot {
    std::size_t hash = 0;
    std::size_t text = 0;
  };
  // Seeded, as Qt's fast hash needs: a random seed keeps crafted files from colliding.
  std::size_t seed_ = QHashSeed::globalSeed() | 1;
  std::vector<KnownText> knownTexts_;
  std::vector<Slot> slots_;
  std::size_t knownHits_ = 0;
  bool knownOff_ = false;
  QString empty_ = QString::fromLatin1("", 0);
  std::size_t at_ = 0;
  Place* missed_ = nullptr;
};

}  // namespace boxstore
