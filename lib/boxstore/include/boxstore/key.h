#pragma once

#include <compare>
#include <variant>

#include <QString>
#include <QtGlobal>

namespace boxstore {

// A box key: an unsigned 32-bit integer or a text of at most 255 UTF-8 bytes.
// Order: every integer key before every text key; integers by value, texts by
// character code.
class Key {
 public:
  Key(quint32 value) : v_(value) {}                       // NOLINT(google-explicit-constructor)
  Key(int value) : v_(static_cast<quint32>(value)) {}     // NOLINT
  Key(const QString& text) : v_(text) {}                  // NOLINT
  Key(const char* text) : v_(QString::fromUtf8(text)) {}  // NOLINT

  bool isInt() const { return v_.index() == 0; }
  bool isText() const { return v_.index() == 1; }
  quint32 intValue() const { return std::get<0>(v_); }
  const QString& text() const { return std::get<1>(v_); }
  QString toString() const { return isInt() ? QString::number(intValue()) : text(); }

  friend bool operator==(const Key& a, const Key& b) { return a.v_ == b.v_; }
  friend std::strong_ordering operator<=>(const Key& a, const Key& b) {
    if (a.v_.index() != b.v_.index()) return a.v_.index() <=> b.v_.index();
    if (a.isInt()) return a.intValue() <=> b.intValue();
    const int c = QString::compare(a.text(), b.text(), Qt::CaseSensitive);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }

 private:
  std::variant<quint32, QString> v_;
};

}  // namespace boxstore
