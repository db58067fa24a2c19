#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <typeindex>

#include <QByteArray>
#include <QString>
#include <QtEndian>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "boxstore/key.h"
#include "boxstore/recent_texts.h"
#include "boxstore/record_block.h"
#include "boxstore/value.h"

namespace boxstore {

class AdapterRegistry;
class TypeAdapter;

// Reads the little-endian box encoding from a byte range. Running past the end
// throws BoxError("Not enough bytes available.").
class BinaryReader {
 public:
  BinaryReader(const char* data, std::size_t size, const AdapterRegistry& registry);
  // Outermost records are made in `block` (see make()); texts of values are shared with those of
  // the value read before through `recent`, when given. Both outlive the reader.
  BinaryReader(const char* data, std::size_t size, const AdapterRegistry& registry,
               const std::shared_ptr<RecordBlock>& block, RecentTexts* recent = nullptr)
      : data_(data), size_(size), registry_(registry), block_(block ? &block : nullptr), recent_(recent) {}

  std::size_t availableBytes() const { return size_ - pos_; }
  std::size_t usedBytes() const { return pos_; }

  quint8 readByte() {
    need(1);
    return static_cast<quint8>(data_[pos_++]);
  }
  bool readBool() { return readByte() != 0; }  // any non-zero byte is true
  qint32 readInt32();
  quint32 readUint32() {
    need(4);
    const quint32 v = qFromLittleEndian<quint32>(data_ + pos_);
    pos_ += 4;
    return v;
  }
  double readDouble() {
    need(8);
    const quint64 bits = qFromLittleEndian<quint64>(data_ + pos_);
    pos_ += 8;
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  QString readUtf8(std::size_t byteCount);  // throws on invalid UTF-8
  QByteArray readBytes(std::size_t count);

  Key readKey();  // kind byte, then the key
  Value read();   // one tagged value; records go through their adapters

  // One tagged value of the kind asked for, read straight into `out` without a Value in
  // between, as read() would read it; false, with nothing read, when the next value is of
  // another kind. An integer (tag 1), a real number (tag 2), a boolean (tag 3), a text (tag 4).
  bool readIf(qint64& out) {
    if (!takeTag(kIntTag)) return false;
    out = truncateToInt(readDouble());
    return true;
  }
  bool readIf(double& out) {
    if (!takeTag(kRealTag)) return false;
    out = readDouble();
    return true;
  }
  bool readIf(bool& out) {
    if (!takeTag(kBoolTag)) return false;
    out = readBool();
    return true;
  }
  bool readIf(QString& out) {
    if (!takeTag(kTextTag)) return false;
    readText(readUint32(), out);
    return true;
  }
  // Moves past a null value; false, with nothing read, when the next value is not null.
  bool skipNull() { return takeTag(kNullTag); }
  // Moves past a list of no elements, of any list tag (6 to 10); false, with nothing read, when
  // the next value is anything else.
  bool skipEmptyList();

  // Moves past one tagged value without building it. True only when read() would read it
  // without an error (records ask their adapters' check); false, or a BoxError, when it
  // might not, and then only read() can tell.
  bool checkValue() {
    // The plain kinds most fields hold are checked here, without a call; texts of ASCII only.
    need(1);
    const auto tag = static_cast<quint8>(data_[pos_]);
    const std::size_t left = size_ - pos_;
    switch (tag) {
      case kNullTag: ++pos_; return true;
      case kIntTag:
      case kRealTag:
        if (left < 9) break;
        pos_ += 9;
        return true;
      case kBoolTag:
        if (left < 2) break;
        pos_ += 2;
        return true;
      case kTextTag: {
        if (left < 5) break;
        const quint32 count = qFromLittleEndian<quint32>(data_ + pos_ + 1);
        if (count > left - 5 || !isAscii(data_ + pos_ + 5, count)) break;
        pos_ += 5 + std::size_t(count);
        return true;
      }
      default: break;
    }
    return checkOtherValue();
  }
  // checkValue() for a value of one of the plain kinds, null to text, whose tag is in `tags` (bit n
  // for tag n), as the checks of records ask for most fields: false, with nothing read, for any
  // other tag.
  bool checkPlainValue(unsigned tags) {
    need(1);
    const auto tag = static_cast<quint8>(data_[pos_]);
    if (tag > kTextTag || !((tags >> tag) & 1u)) return false;
    if (tag != kTextTag) {
      // Null, integer, real number, boolean: the tag and a fixed payload. Chosen by comparison, not
      // by a table, which an optimiser that inlines this call could not see indexed in range.
      const std::size_t bytes = tag == kNullTag ? 1 : tag == kBoolTag ? 2 : 9;
      need(bytes);
      pos_ += bytes;
      return true;
    }
    const std::size_t left = size_ - pos_;
    const quint32 count = left < 5 ? 0 : qFromLittleEndian<quint32>(data_ + pos_ + 1);
    // Too short or not ASCII: the full check tells.
    if (left < 5 || count > left - 5 || !isAscii(data_ + pos_ + 5, count)) return checkOtherValue();
    pos_ += 5 + std::size_t(count);
    return true;
  }
  // checkValue() for a record or enum of the C++ type `type`: false, with nothing read, when the
  // next value is anything else. One look-up of the adapter, where peekAdapter() and checkValue()
  // would take two.
  bool checkObjectOf(std::type_index type);
  // The kind of the next tagged value without reading it; none for a tag that read() rejects.
  std::optional<Value::Kind> peekKind() const {
    need(1);
    const auto tag = static_cast<quint8>(data_[pos_]);
    // The first tags are the first kinds, in the same order.
    if (tag <= kTextTag) return static_cast<Value::Kind>(tag);
    return peekOtherKind(tag);
  }
  // Whether the next value is of `kind`, as peekKind() == kind tells; for the plain kinds (null to
  // text) without a kind in between, as the checks of records ask for every field.
  bool nextIs(Value::Kind kind) const {
    need(1);
    if (int(kind) <= kTextTag) return static_cast<quint8>(data_[pos_]) == int(kind);
    return peekKind() == kind;
  }
  // The adapter of the next value when it is a record or enum of a registered type id.
  const TypeAdapter* peekAdapter() const;

  // A fresh record for an adapter's read. The outermost record of a value goes into the
  // reader's block, when it has one; records inside it get memory of their own, so that no
  // record in the block ever holds the block.
  template <class T>
  std::shared_ptr<T> make() {
    if (!block_ || records_ != 1) return std::make_shared<T>();
    return std::shared_ptr<T>(*block_, (*block_)->construct<T>());
  }

 private:
  // The tags readIf reads (as in the file format).
  static constexpr quint8 kNullTag = 0, kIntTag = 1, kRealTag = 2, kBoolTag = 3, kTextTag = 4;
  // Integers are stored as doubles; a hostile double must not reach an undefined cast.
  static qint64 truncateToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(d);
  }
  Value readTypedList(quint8 tag);
  Value readNested(quint8 tag);
  Value readRecord(quint8 tag);
  // A text value (not a key): shared with the value before where `recent_` has it. Most texts of a
  // record are empty: those are shared here, without a call.
  void readText(std::size_t byteCount, QString& out) {
    if (byteCount == 0 && recent_) {
      // The texts after it keep their places.
      recent_->pass();
      share(out, recent_->empty());
    } else {
      decodeText(byteCount, out);
    }
  }
  // readText for any other text.
  void decodeText(std::size_t byteCount, QString& out);
  // Copied here and swapped in, rather than through the library's out-of-line assignment: texts
  // shared at open are assigned once per field.
  static void share(QString& out, const QString& text) {
    QString copy(text);
    out.swap(copy);
  }
  void need(std::size_t n) const {
    if (n > size_ - pos_) throwShort();
  }
  [[noreturn]] static void throwShort();
  bool checkUtf8(std::size_t byteCount);
  // checkValue for any value but the plain ones it checks itself.
  bool checkOtherValue();
  std::optional<Value::Kind> peekOtherKind(quint8 tag) const;
  // Most stored texts are short: a text of 4 bytes and more is checked in whole words, the last
  // word overlapping the one before instead of a loop over the bytes left.
  static bool isAscii(const char* bytes, std::size_t count) {
    if (count < 4) {
      for (std::size_t i = 0; i < count; ++i)
        if (static_cast<quint8>(bytes[i]) >= 0x80) return false;
      return true;
    }
    if (count < 8) {
      quint32 first, last;
      std::memcpy(&first, bytes, 4);
      std::memcpy(&last, bytes + count - 4, 4);
      return ((first | last) & 0x80808080u) == 0;
    }
#if defined(__SSE2__)
    if (count >= 16) {
      const auto highBits = [bytes](std::size_t at) {
        return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)));
      };
      for (std::size_t i = 0; i + 16 < count; i += 16)
        if (highBits(i) != 0) return false;
      return highBits(count - 16) == 0;
    }
#endif
    quint64 word, last;
    for (std::size_t i = 0; i + 8 < count; i += 8) {
      std::memcpy(&word, bytes + i, 8);
      if (word & 0x8080808080808080ull) return false;
    }
    std::memcpy(&last, bytes + count - 8, 8);
    return (last & 0x8080808080808080ull) == 0;
  }
  // Moves past the next tag when it is `tag`.
  bool takeTag(quint8 tag) {
    need(1);
    if (static_cast<quint8>(data_[pos_]) != tag) return false;
    ++pos_;
    return true;
  }
  bool checkKey();
  void skip(std::size_t n);
  void needCount(quint32 count, std::size_t minBytesEach) const;
  const char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  const AdapterRegistry& registry_;
  int depth_ = 0;    // nesting of lists, maps and records, bounded by kMaxDepth
  int records_ = 0;  // records being read, the outermost included
  const std::shared_ptr<RecordBlock>* block_ = nullptr;
  RecentTexts* recent_ = nullptr;
};

}  // namespace boxstore
