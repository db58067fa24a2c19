#pragma once

#include <compare>
#include <cstdint>
#include <utility>

#include <QString>
#include <QtGlobal>

#include "boxstore/key.h"

namespace boxstore {

// A key as an entry holds it, in 8 bytes rather than a Key's 32: an integer in place, a text
// behind a pointer of its own. Most boxes have integer keys, and a box holds an entry per key.
// Orders as Key does.
class EntryKey {
 public:
  EntryKey() = default;  // the integer 0
  explicit EntryKey(quint32 value) : bits_(intBits(value)) {}
  explicit EntryKey(const Key& key)
      : bits_(key.isInt() ? intBits(key.intValue()) : textBits(new QString(key.text()))) {}
  EntryKey(const EntryKey& other) : bits_(other.isInt() ? other.bits_ : textBits(new QString(other.text()))) {}
  EntryKey(EntryKey&& other) noexcept : bits_(std::exchange(other.bits_, kZero)) {}
  EntryKey& operator=(EntryKey other) noexcept {
    std::swap(bits_, other.bits_);
    return *this;
  }
  ~EntryKey() {
    if (!isInt()) delete reinterpret_cast<QString*>(bits_);
  }

  bool isInt() const { return (bits_ & 1) != 0; }
  quint32 intValue() const { return quint32(bits_ >> 32); }
  const QString& text() const { return *reinterpret_cast<const QString*>(bits_); }
  Key key() const { return isInt() ? Key(intValue()) : Key(text()); }

  friend bool operator==(const EntryKey& a, const Key& b) {
    return a.isInt() ? b.isInt() && a.intValue() == b.intValue() : b.isText() && a.text() == b.text();
  }
  friend std::strong_ordering operator<=>(const EntryKey& a, const Key& b) {
    if (a.isInt() != b.isInt()) return a.isInt() ? std::strong_ordering::less : std::strong_ordering::greater;
    if (a.isInt()) return a.intValue() <=> b.intValue();
    return order(a.text(), b.text());
  }
  friend bool operator==(const EntryKey& a, const EntryKey& b) {
    return a.isInt() || b.isInt() ? a.bits_ == b.bits_ : a.text() == b.text();
  }
  // Two integer keys order as their bits do; the rest as <=> orders them.
  friend bool operator<(const EntryKey& a, const EntryKey& b) {
    return a.isInt() && b.isInt() ? a.bits_ < b.bits_ : (a <=> b) < 0;
  }
  friend std::strong_ordering operator<=>(const EntryKey& a, const EntryKey& b) {
    if (a.isInt() != b.isInt()) return a.isInt() ? std::strong_ordering::less : std::strong_ordering::greater;
    if (a.isInt()) return a.intValue() <=> b.intValue();
    return order(a.text(), b.text());
  }

 private:
  static_assert(sizeof(void*) <= sizeof(std::uint64_t));
  // Low bit set: an integer in the upper half. Clear: a QString*, which the heap aligns.
  static constexpr std::uint64_t kZero = 1;
  static std::uint64_t intBits(quint32 v) { return (std::uint64_t(v) << 32) | 1; }
  static std::uint64_t textBits(QString* text) { return std::uint64_t(reinterpret_cast<std::uintptr_t>(text)); }
  static std::strong_ordering order(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }

  std::uint64_t bits_ = kZero;
};

}  // namespace boxstore
