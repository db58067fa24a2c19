/*
 * Decodes the tagged binary format of a box from a range of bytes into keys, texts and values.
 * read() takes one tag byte and picks the payload reader from it; lists, maps and records lead
 * back into read() or into an adapter, with depth_ bounding how deep that goes. The check methods
 * walk the same layout without building values, so a change of layout has to be made in both. The
 * peek methods look at the next tag without moving. They work on one shared position, pos_, and
 * make sure the bytes are there before using them.
 */
#include "boxstore/binary_reader.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include <QStringDecoder>
#include <QtEndian>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "boxstore/adapter_registry.h"
#include "boxstore/box_error.h"
#include "boxstore/recent_texts.h"
#include "boxstore/text_arena.h"
#include "boxstore/type_adapter.h"
#include "format.h"

namespace boxstore {

// Only the pointer is kept, so the bytes must outlive the reader.
BinaryReader::BinaryReader(const char* data, std::size_t size, const AdapterRegistry& registry)
    : data_(data), size_(size), registry_(registry) {
  // The reader's own tag constants must equal those of the format; a difference stops the build.
  static_assert(kNullTag == format::kNull && kIntTag == format::kInt && kRealTag == format::kReal &&
                kBoolTag == format::kBool && kTextTag == format::kText);
  // peekKind maps the first tags to the first kinds.
  static_assert(int(Value::Kind::Null) == kNullTag && int(Value::Kind::Int) == kIntTag &&
                int(Value::Kind::Real) == kRealTag && int(Value::Kind::Bool) == kBoolTag &&
                int(Value::Kind::Text) == kTextTag);
}

void BinaryReader::throwShort() { throw BoxError(QStringLiteral("Not enough bytes available.")); }

// Called before a list is sized, so that a count the remaining bytes cannot hold is refused before
// memory is reserved for it: 1,000 reals need 8,000 bytes left. The count is widened before the
// multiplication, which would otherwise be done in 32 bits.
void BinaryReader::needCount(quint32 count, std::size_t minBytesEach) const { need(std::size_t(count) * minBytesEach); }

qint32 BinaryReader::readInt32() { return static_cast<qint32>(readUint32()); }

namespace {

// widenUtf8 from byte `i` on, once a byte of 0x80 or more is found there. ASCII and two-byte
// sequences (up to U+07FF: accents, Greek, Cyrillic, Arabic, units like "m³") are widened here;
// from the first longer sequence on, the rest goes through the checking decoder (a sequence never
// starts inside what is done). UTF-16 never takes more units than UTF-8 takes bytes; the decoder
// asks for one more.
Q_NEVER_INLINE qsizetype widenUtf8Rest(const char* text, std::size_t i, std::size_t byteCount, char16_t* wide) {
  std::size_t out = i;
  while (i < byteCount) {
    const auto lead = static_cast<quint8>(text[i]);
    if (lead < 0x80) {
      wide[out++] = char16_t(lead);
      ++i;
      continue;
    }
    // C0 and C1 would be overlong forms.
    if (lead < 0xc2 || lead > 0xdf || i + 1 == byteCount) break;
    const auto next = static_cast<quint8>(text[i + 1]);
    if ((next & 0xc0) != 0x80) break;
    // Five bits of the lead byte and six of the next. For "é", bytes C3 A9: 0x03 << 6 is 0xC0, and
    // with 0x29 that gives U+00E9.
    wide[out++] = char16_t(((lead & 0x1f) << 6) | (next & 0x3f));
    i += 2;
  }
  if (i == byteCount) return qsizetype(out);
  // ConvertInitialBom keeps a U+FEFF at the start of `rest` as text. Without it the decoder would
  // drop the character, even where `rest` begins in the middle of the stored text.
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  const QByteArrayView rest(text + i, qsizetype(byteCount - i));
  Q_ASSERT(qsizetype(out) + decoder.requiredSpace(rest.size()) <= qsizetype(byteCount) + 1);
  const QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(wide + out), rest);
  if (decoder.hasError()) throw BoxError(QStringLiteral("Cannot read, text is not valid UTF-8."));
  // Measured from the start of `wide`, so the units widened before the decoder took over are
  // counted too.
  return end - reinterpret_cast<const QChar*>(wide);
}

// Checks and widens `byteCount` bytes of UTF-8 into `wide`, which has room for byteCount + 1
// units; returns the units written. Most stored texts are ASCII: checked and widened in one pass,
// here, inline; the rest goes through widenUtf8Rest.
inline qsizetype widenUtf8(const char* text, std::size_t byteCount, char16_t* wide) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // Widens the 16 bytes at `at`, or stores nothing and returns false if one of them has its top
  // bit set. Interleaving with zero bytes turns each byte into a little-endian unit: 41 becomes 41
  // 00. For 20 ASCII bytes the loop does 0 to 15, and the overlapping last step does 4 to 19,
  // writing the same units again where they overlap.
  const auto widen16 = [&](std::size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    if (_mm_movemask_epi8(bytes) != 0) return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + at), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + at + 8), _mm_unpackhi_epi8(bytes, zero));
    return true;
  };
  while (i + 16 <= byteCount && widen16(i)) i += 16;
  if (i == byteCount) return qsizetype(byteCount);
  // Fewer than 16 bytes left after ASCII only: the last 16, overlapping what is done.
  if (i + 16 > byteCount && byteCount >= 16 && widen16(byteCount - 16)) return qsizetype(byteCount);
  // A longer text that gets here has met a byte of 0x80 or more in a 16-byte step, so it goes
  // straight to the loop that finds that byte.
  if (byteCount < 16) {
    // Eight at a time, then one by one.
    for (; i + 8 <= byteCount; i += 8) {
      // The mask tests the top bits of eight bytes at once; memcpy allows the load from an
      // unaligned address.
      quint64 word;
      std::memcpy(&word, text + i, 8);
      if (word & 0x8080808080808080ull) break;
      const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + i), _mm_unpacklo_epi8(bytes, zero));
    }
  }
#endif
  // Stops with `i` on the first byte that is not ASCII. Everything before it is widened one unit
  // per byte, which is why widenUtf8Rest can start writing at the same index.
  for (; i < byteCount && static_cast<quint8>(text[i]) < 0x80; ++i) wide[i] = char16_t(static_cast<quint8>(text[i]));
  return i == byteCount ? qsizetype(byteCount) : widenUtf8Rest(text, i, byteCount, wide);
}

}  // namespace

// pos_ moves only after the text has been decoded, so invalid UTF-8 throws with the reader still
// at the start of the text.
QString BinaryReader::readUtf8(std::size_t byteCount) {
  need(byteCount);
  const char* text = data_ + pos_;
  if (byteCount == 0) {
    // Empty, not null, and without an allocation.
    return QString::fromLatin1(text, 0);
  }
  QString out;
  // Strictly less, so that the byteCount + 1 units asked of the arena stay within kMaxUnits.
  if (recent_ && qsizetype(byteCount) < TextArena::kMaxUnits) {
    // Short texts of a box's open share their allocations.
    TextArena& arena = recent_->arena();
    out = arena.take(widenUtf8(text, byteCount, arena.room(qsizetype(byteCount) + 1)));
  } else {
    // Sized for the most units the decoder may want, then cut to those written: "m³" is 3 bytes,
    // gets room for 4 units and ends with 2.
    out = QString(qsizetype(byteCount) + 1, Qt::Uninitialized);
    out.truncate(widenUtf8(text, byteCount, reinterpret_cast<char16_t*>(out.data())));
  }
  pos_ += byteCount;
  return out;
}

// Looks the raw bytes up among the recent texts before decoding anything. A text found there is
// shared instead of being made again; a new one is decoded, then handed to both keep() and learn()
// for later calls. Without recent texts this is plain readUtf8.
void BinaryReader::decodeText(std::size_t byteCount, QString& out) {
  if (!recent_) {
    out = readUtf8(byteCount);
    return;
  }
  need(byteCount);
  const char* bytes = data_ + pos_;
  const QString* shared = recent_->match(bytes, byteCount);
  // known() is asked only when match() found nothing, and its result stays in `shared` for the
  // test below.
  if (!shared && (shared = recent_->known(bytes, byteCount))) recent_->keep(bytes, byteCount, *shared);
  if (shared) {
    pos_ += byteCount;
    share(out, *shared);
    return;
  }
  if (qsizetype(byteCount) >= TextArena::kMaxUnits) {
    // readUtf8 moves pos_ itself; the other branch, which widens directly, has to do it.
    out = readUtf8(byteCount);
  } else {
    // Made in the arena and swapped in, in place: most texts of a box's open come this way.
    TextArena& arena = recent_->arena();
    QString text = arena.take(widenUtf8(bytes, byteCount, arena.room(qsizetype(byteCount) + 1)));
    pos_ += byteCount;
    out.swap(text);
  }
  // `bytes` points into the data, so it still names this text although pos_ is already past it.
  recent_->keep(bytes, byteCount, out);
  recent_->learn(bytes, byteCount, out);
}

QByteArray BinaryReader::readBytes(std::size_t count) {
  need(count);
  QByteArray bytes(data_ + pos_, qsizetype(count));
  pos_ += count;
  return bytes;
}

// A key is a kind byte followed by either a 4-byte integer or a length byte and that many bytes of
// UTF-8.
Key BinaryReader::readKey() {
  const quint8 kind = readByte();
  if (kind == format::kIntKey) return Key(readUint32());
  if (kind == format::kTextKey) {
    const quint8 length = readByte();
    return Key(readUtf8(length));
  }
  throw BoxError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
}

// Unassigned tags also fall through to readRecord, which refuses those below kFirstRecord.
Value BinaryReader::read() {
  const quint8 tag = readByte();
  switch (tag) {
    case format::kNull: return {};
    case format::kInt: return truncateToInt(readDouble());
    case format::kReal: return readDouble();
    case format::kBool: return readBool();
    case format::kText: {
      QString text;
      readText(readUint32(), text);
      return text;
    }
    case format::kBytes: return readBytes(readUint32());
    case format::kIntList:
    case format::kRealList:
    case format::kBoolList:
    case format::kTextList: return readTypedList(tag);
    case format::kList:
    case format::kMap: return readNested(tag);
    case format::kBoxKeys: {
      // The count is stored before the box name but covers the keys after it, so it can be checked
      // only once the name is read. Two bytes is the least a key takes: an empty text key is its
      // kind and a zero length.
      const quint32 n = readUint32();
      BoxKeys keys;
      keys.boxName = readUtf8(readByte());
      needCount(n, 2);
      keys.keys.reserve(n);
      for (quint32 i = 0; i < n; ++i) keys.keys.push_back(readKey());
      return keys;
    }
    case format::kDateTimeNoZone: return DateTime{readDouble(), false, false};
    case format::kBigInt: {
      const quint8 n = readByte();
      return BigInt{QString::fromLatin1(readBytes(n))};
    }
    case format::kDateTime: {
      const double ms = readDouble();
      return DateTime{ms, true, readBool()};
    }
    default: return readRecord(tag);
  }
}

// The element type is stated once, by the list's tag, so the elements follow without tags of their
// own.
Value BinaryReader::readTypedList(quint8 tag) {
  const quint32 n = readUint32();
  switch (tag) {
    case format::kIntList: {
      needCount(n, 8);
      IntList list(n);
      for (auto& v : list) v = truncateToInt(readDouble());
      return list;
    }
    case format::kRealList: {
      needCount(n, 8);
      RealList list(n);
      for (auto& v : list) v = readDouble();
      return list;
    }
    case format::kBoolList: {
      needCount(n, 1);
      BoolList list(n);
      for (quint32 i = 0; i < n; ++i) list[i] = readBool();
      return list;
    }
    default: {
      // Even an empty text takes the 4 bytes of its length.
      needCount(n, 4);
      QStringList list;
      list.reserve(n);
      for (quint32 i = 0; i < n; ++i) list.append(readUtf8(readUint32()));
      return list;
    }
  }
}

// A list or a map, each entry a tagged value, nested no deeper than the format allows.
Value BinaryReader::readNested(quint8 tag) {
  // Held until the method returns, so the entries read below count as one level deeper.
  format::DepthGuard guard(depth_);
  const quint32 n = readUint32();
  if (tag == format::kList) {
    needCount(n, 1);
    List list;
    list.reserve(n);
    for (quint32 i = 0; i < n; ++i) list.push_back(read());
    return list;
  }
  needCount(n, 2);
  Map map;
  map.reserve(n);
  for (quint32 i = 0; i < n; ++i) {
    // Read into a local first: with both reads as arguments of one call their order would be
    // unspecified, and key and value could change places.
    Value key = read();
    map.emplace_back(std::move(key), read());
  }
  return map;
}

// A record through the adapter its tag names.
Value BinaryReader::readRecord(quint8 tag) {
  if (tag < format::kFirstRecord) throw BoxError(QStringLiteral("Cannot read, unknown tag: %1.").arg(tag));
  const int typeId = tag - format::kFirstRecord;
  const TypeAdapter* adapter = registry_.findById(typeId);
  if (!adapter)
    throw BoxError(
        QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?").arg(typeId));
  format::DepthGuard guard(depth_);
  ++records_;
  // Lowers the count on a throw as well as on a return, so an adapter that fails does not leave
  // its record counted.
  const struct Leave {
    int& records;
    ~Leave() { --records; }
  } leave{records_};
  return adapter->read(*this);
}

// Consumes the next value only if it is a list with a count of zero; otherwise the position stays,
// and the caller can read the value as usual. The range test relies on the list tags lying
// together from kIntList to kList.
bool BinaryReader::skipEmptyList() {
  need(1);
  const auto tag = static_cast<quint8>(data_[pos_]);
  // A list at the depth limit is left to read(), which refuses it.
  if (tag < format::kIntList || tag > format::kList || (tag == format::kList && depth_ >= kMaxDepth) ||
      availableBytes() < 5 || qFromLittleEndian<quint32>(data_ + pos_ + 1) != 0)
    return false;
  // One tag byte and the 4-byte count.
  pos_ += 5;
  return true;
}

// Passes over the bytes even when they are invalid: the result speaks of the content only, while
// missing bytes are need()'s concern.
bool BinaryReader::checkUtf8(std::size_t byteCount) {
  need(byteCount);
  const bool valid = QByteArrayView(data_ + pos_, qsizetype(byteCount)).isValidUtf8();
  pos_ += byteCount;
  return valid;
}

void BinaryReader::skip(std::size_t n) {
  need(n);
  pos_ += n;
}

bool BinaryReader::checkKey() {
  const quint8 kind = readByte();
  if (kind == format::kIntKey) {
    skip(4);
    return true;
  }
  // The length byte is read only for a text key; for an unknown kind the && stops before it.
  return kind == format::kTextKey && checkUtf8(readByte());
}

// Steps over one value as read() would, without building it. Invalid text, an unknown tag or an
// unregistered typeId gives false where read() would throw; a list or map stops at its first bad
// entry, leaving the position inside it.
bool BinaryReader::checkOtherValue() {
  const quint8 tag = readByte();
  switch (tag) {
    case format::kNull: return true;
    case format::kInt:
    case format::kReal:
    case format::kDateTimeNoZone: skip(8); return true;
    case format::kBool: skip(1); return true;
    case format::kText: return checkUtf8(readUint32());
    case format::kBytes: skip(readUint32()); return true;
    case format::kIntList:
    case format::kRealList: {
      const quint32 n = readUint32();
      needCount(n, 8);
      // needCount has already made sure of these bytes, so the position moves directly.
      pos_ += std::size_t(n) * 8;
      return true;
    }
    case format::kBoolList: skip(readUint32()); return true;
    case format::kTextList: {
      const quint32 n = readUint32();
      needCount(n, 4);
      for (quint32 i = 0; i < n; ++i)
        if (!checkUtf8(readUint32())) return false;
      return true;
    }
    case format::kList: {
      format::DepthGuard guard(depth_);
      const quint32 n = readUint32();
      needCount(n, 1);
      for (quint32 i = 0; i < n; ++i)
        if (!checkValue()) return false;
      return true;
    }
    case format::kMap: {
      format::DepthGuard guard(depth_);
      const quint32 n = readUint32();
      needCount(n, 2);
      for (quint32 i = 0; i < n; ++i)
        if (!checkValue() || !checkValue()) return false;
      return true;
    }
    case format::kBoxKeys: {
      const quint32 n = readUint32();
      if (!checkUtf8(readByte())) return false;
      needCount(n, 2);
      for (quint32 i = 0; i < n; ++i)
        if (!checkKey()) return false;
      return true;
    }
    case format::kBigInt: skip(readByte()); return true;
    // Eight bytes of milliseconds and one for the UTC flag.
    case format::kDateTime: skip(9); return true;
    default: break;
  }
  if (tag < format::kFirstRecord) return false;
  const TypeAdapter* adapter = registry_.findById(tag - format::kFirstRecord);
  if (!adapter) return false;
  format::DepthGuard guard(depth_);
  return adapter->check(*this);
}

// The tag is consumed only once the adapter is known to be for `type`; on a mismatch the position
// is unchanged.
bool BinaryReader::checkObjectOf(std::type_index type) {
  const TypeAdapter* adapter = peekAdapter();
  if (!adapter || adapter->valueType() != type) return false;
  ++pos_;
  format::DepthGuard guard(depth_);
  return adapter->check(*this);
}

namespace {

// The kind each tag below the records reads as; none for the unassigned ones.
constexpr auto kKindOfTag = [] {
  using K = Value::Kind;
  // Indexed by tag and filled at compile time. Slots not set below stay empty, so a new tag needs
  // its line here or its kind is reported as none.
  std::array<std::optional<K>, format::kFirstRecord> kinds{};
  kinds[format::kNull] = K::Null;
  kinds[format::kInt] = K::Int;
  kinds[format::kReal] = K::Real;
  kinds[format::kBool] = K::Bool;
  kinds[format::kText] = K::Text;
  kinds[format::kBytes] = K::Bytes;
  kinds[format::kIntList] = K::IntList;
  kinds[format::kRealList] = K::RealList;
  kinds[format::kBoolList] = K::BoolList;
  kinds[format::kTextList] = K::TextList;
  kinds[format::kList] = K::List;
  kinds[format::kMap] = K::Map;
  kinds[format::kBoxKeys] = K::BoxKeys;
  kinds[format::kDateTimeNoZone] = K::DateTime;
  kinds[format::kBigInt] = K::BigInt;
  kinds[format::kDateTime] = K::DateTime;
  return kinds;
}();

}  // namespace

// `tag` must be the byte at the current position, because peekAdapter reads that byte again to
// look for the adapter.
std::optional<Value::Kind> BinaryReader::peekOtherKind(quint8 tag) const {
  if (tag < format::kFirstRecord) return kKindOfTag[tag];
  if (peekAdapter()) return Value::Kind::Object;
  return std::nullopt;
}

// Null both for a tag below the records and for a typeId without an adapter.
const TypeAdapter* BinaryReader::peekAdapter() const {
  need(1);
  const quint8 tag = static_cast<quint8>(data_[pos_]);
  return tag < format::kFirstRecord ? nullptr : registry_.findById(tag - format::kFirstRecord);
}

}  // namespace boxstore
