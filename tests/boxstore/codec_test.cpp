/*
 * Pins the binary format of stored values, keys and frames byte by byte, and checks that writer
 * and reader agree on it in both directions. Small helpers wrap a fresh writer or reader around an
 * adapter registry, and the tests feed them hex strings or values from a shared table. Besides
 * full reads, it compares the narrower entry points, the direct reads and the checks that build no
 * value, with read() on results and on bytes taken. Limits on nesting, key length and type ids are
 * probed at the last accepted and first refused case.
 */
#include <memory>

#include <gtest/gtest.h>

#include "box_fixture.h"
#include "boxstore/adapter_registry.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "test_point.h"

using namespace boxstore;

// A record type nobody registers; at global scope so the error names it plainly.
struct UnregisteredThing {
  int x = 0;
};

namespace {

// Built anew inside each test that uses it, so no registration leaks from one test to another. One
// registry knows the record adapter, the other stays empty for plain values and for the errors
// about unknown types.
struct Registries {
  // The members are declared below but are already constructed when this body runs, so registering
  // here is in order.
  Registries() { withPoint.registerAdapter(std::make_shared<PointAdapter>()); }
  AdapterRegistry withPoint;
  AdapterRegistry empty;
};

QByteArray encode(const AdapterRegistry& registry, const Value& value) {
  BinaryWriter writer(registry);
  writer.write(value);
  return writer.takeBytes();
}

// `used` is written only after read() returns. When read() throws, the caller's variable keeps its
// old value, and the comparison of check and read further down relies on that.
Value decode(const AdapterRegistry& registry, const QByteArray& bytes, std::size_t* used = nullptr) {
  BinaryReader reader(bytes.constData(), std::size_t(bytes.size()), registry);
  Value value = reader.read();
  if (used) *used = reader.usedBytes();
  return value;
}

struct Golden {
  const char* name;
  Value value;
  // The exact expected encoding. Spaces only separate the parts for the eye; the comparison prints
  // both sides in one uniform spacing.
  const char* hex;
};

// The first byte is the tag, and counts and lengths of texts and lists are 4 bytes, little-endian.
// Typed lists store their items without tags, while the general list and the map tag every item.
// Records use 32 + type id as tag, so 0x25 is type 5; then come the field count and, per field,
// its number and a tagged value. For the record (7, "ab") that is 25, 02, field 00 with the
// integer 7, field 01 with the text: 20 bytes in all.
std::vector<Golden> goldenValues() {
  // Changing an expected string here means that files already written no longer read the same, so
  // new kinds should be added as entries rather than by editing old ones.
  return {
      {"null", Value(), "00"},
      {"integer", Value(qint64(7)), "01 0000000000001c40"},
      {"negative integer", Value(-2), "01 00000000000000c0"},
      {"real", Value(1.5), "02 000000000000f83f"},
      {"true", Value(true), "03 01"},
      {"false", Value(false), "03 00"},
      {"text", Value(QStringLiteral("h\u00e9")), "04 03000000 68c3a9"},
      {"empty text", Value(QString()), "04 00000000"},
      {"bytes", Value(QByteArray("\x01\x02\xff", 3)), "05 03000000 0102ff"},
      {"integer list", Value(IntList{1, 2}), "06 02000000 000000000000f03f 0000000000000040"},
      {"real list", Value(RealList{0.5}), "07 01000000 000000000000e03f"},
      {"boolean list", Value(BoolList{true, false}), "08 02000000 01 00"},
      {"text list", Value(QStringList{QStringLiteral("a"), QString()}), "09 02000000 01000000 61 00000000"},
      {"list", Value(List{Value(1), Value("x"), Value()}), "0a 03000000 01 000000000000f03f 04 01000000 78 00"},
      {"map", Value(Map{{Value("k"), Value(true)}, {Value(2), Value()}}),
       "0b 02000000 04 01000000 6b 03 01 01 0000000000000040 00"},
      {"box keys", Value(BoxKeys{QStringLiteral("other"), {Key(3), Key("a")}}),
       "0c 02000000 05 6f74686572 00 03000000 01 01 61"},
      {"date-time without zone", Value(DateTime{1000, false, false}), "10 0000000000408f40"},
      {"big integer", Value(BigInt{QStringLiteral("-123")}), "11 04 2d313233"},
      {"date-time in UTC", Value(DateTime{1000, true, true}), "12 0000000000408f40 01"},
      {"local date-time", Value(DateTime{1000, true, false}), "12 0000000000408f40 00"},
      {"record", makePoint(7, QStringLiteral("ab")), "25 02 00 01 0000000000001c40 01 04 02000000 6162"},
  };
}

// Each value must encode to exactly its bytes, and those bytes, not the encoder's output, are then
// decoded. A mistake made alike in writer and reader therefore still shows up.
TEST(BoxCodec, GoldenBytesBothWays) {
  Registries r;
  for (const Golden& g : goldenValues()) {
    SCOPED_TRACE(g.name);
    const QByteArray expected = fromHex(g.hex);
    EXPECT_EQ(encode(r.withPoint, g.value).toHex(' '), expected.toHex(' '));
    std::size_t used = 0;
    // A decoding error is turned into a failure of this entry, so the remaining entries still run.
    try {
      EXPECT_TRUE(sameValue(decode(r.withPoint, expected, &used), g.value));
      // Equal values are not enough: a reader that stopped short or ran over would misplace
      // whatever follows in a list or a frame.
      EXPECT_EQ(used, std::size_t(expected.size()));
    } catch (const BoxError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(BoxCodec, ReadOnlyForms) {
  Registries r;
  // Any non-zero byte is true; integers are read back truncated.
  EXPECT_EQ(decode(r.empty, fromHex("03 02")), Value(true));
  // The double here is about 2.7 and the next one about -2.7. Expecting 2 and -2 fixes truncation
  // toward zero; rounding down would give -3 for the second.
  EXPECT_EQ(decode(r.empty, fromHex("01 9a99999999990540")), Value(2));
  EXPECT_EQ(decode(r.empty, fromHex("01 9a999999999905c0")), Value(-2));
  EXPECT_EQ(decode(r.empty, fromHex("08 01000000 07")), Value(BoolList{true}));
  // A leading byte-order mark is text, not a marker to drop.
  EXPECT_EQ(decode(r.empty, fromHex("04 03000000 efbbbf")), Value(QString(QChar(0xfeff))));
}

// Texts are checked and widened in one pass, 16 (or, when shorter, 8) bytes at a time while they
// are ASCII: what follows a long ASCII run must still be decoded and checked as UTF-8.
TEST(BoxCodec, TextsOfEveryLengthAroundTheWideningStep) {
  Registries r;
  // Builds a text value by hand instead of through the writer, because invalid UTF-8 must get in
  // too. The length counts UTF-8 bytes, lowest byte first: 100 bytes give 04 64 00 00 00 and then
  // the text.
  const auto textValue = [](const QByteArray& utf8) {
    QByteArray bytes = fromHex("04");
    const quint32 n = quint32(utf8.size());
    for (int b = 0; b < 4; ++b) bytes += char((n >> (8 * b)) & 0xff);
    return bytes + utf8;
  };
  // The lengths sit just below, at and just above multiples of 8 and 16, so the first non-ASCII
  // byte falls at the start, inside and at the end of a step.
  for (const int ascii : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 100}) {
    const QByteArray run(ascii, 'a');
    struct Case {
      const char* name;
      QByteArray utf8;
      QString after;  // what follows the ASCII run, decoded
      bool valid;
    };
    // Twenty letters are more than one 16-byte step, so there is also a long ASCII stretch after
    // the multi-byte character.
    const QString zs(20, QLatin1Char('z'));
    // For invalid entries `after` is not looked at, since the loop moves on once the error text
    // has matched.
    const Case cases[] = {
        {"ASCII only", run, {}, true},
        {"then e acute", run + "\xc3\xa9", QStringLiteral("\u00e9"), true},
        {"then e acute and ASCII", run + "\xc3\xa9" + QByteArray(20, 'z'), QStringLiteral("\u00e9") + zs, true},
        {"then e acute and a euro sign", run + "\xc3\xa9\xe2\x82\xac", QStringLiteral("\u00e9\u20ac"), true},
        {"then the last two-byte character", run + "\xdf\xbf", QString(QChar(0x7ff)), true},
        {"then a byte-order mark", run + "\xef\xbb\xbf", QString(QChar(0xfeff)), true},
        {"then a four-byte character", run + "\xf0\x9f\x98\x80" + "x", QStringLiteral("\U0001F600x"), true},
        {"then a stray byte", run + "\xff" + QByteArray(20, 'z'), {}, false},
        {"then an overlong form", run + "\xc0\xaf", {}, false},
        {"then a cut sequence", run + "\xe2\x82", {}, false},
        {"then a two-byte lead and ASCII", run + "\xc3" + "z", {}, false},
        {"then a two-byte lead at the end", run + "\xc3", {}, false},
        {"then e acute and a stray follower", run + "\xc3\xa9\xa9", {}, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << ascii << " ASCII bytes " << c.name);
      const QByteArray bytes = textValue(c.utf8);
      if (!c.valid) {
        EXPECT_EQ(errorOf([&] { decode(r.empty, bytes); }), "Cannot read, text is not valid UTF-8.");
        continue;
      }
      const QString expected = QString::fromLatin1(run) + c.after;
      EXPECT_EQ(decode(r.empty, bytes), Value(expected));
      // The same bytes go through the direct read as well, which must give the same text and leave
      // nothing over.
      BinaryReader reader(bytes.constData(), std::size_t(bytes.size()), r.empty);
      QString direct;
      ASSERT_TRUE(reader.readIf(direct));
      EXPECT_EQ(direct, expected);
      EXPECT_EQ(reader.availableBytes(), 0u);
    }
  }
  // An empty text is empty, not null, as it was written.
  EXPECT_FALSE(decode(r.empty, fromHex("04 00000000")).toText().isNull());
}

// The direct reads take exactly what read() takes, and nothing when the kind differs.
TEST(BoxCodec, DirectReadsTakeOnlyTheirOwnKind) {
  Registries r;
  // One stream of five values: an integer stored as about 2.7, the real 1.5, a true stored as 2,
  // the text "x" and a null. The reads below must take them in this order.
  const QByteArray bytes = fromHex("01 9a99999999990540 02 000000000000f83f 03 02 04 01000000 78 00");
  BinaryReader reader(bytes.constData(), std::size_t(bytes.size()), r.empty);
  double real = 0;
  bool flag = false;
  QString text;
  qint64 integer = 0;
  // Four wrong kinds are tried on the integer. Each must return false and leave the position on
  // the tag, or the matching read that follows would start in the middle of a value.
  EXPECT_FALSE(reader.readIf(real));
  EXPECT_FALSE(reader.readIf(flag));
  EXPECT_FALSE(reader.readIf(text));
  EXPECT_FALSE(reader.skipNull());
  EXPECT_EQ(reader.usedBytes(), 0u);
  ASSERT_TRUE(reader.readIf(integer));
  EXPECT_EQ(integer, 2);  // truncated, as read() reads it
  // The next value is a real, and a request for an integer does not convert it.
  EXPECT_FALSE(reader.readIf(integer));
  ASSERT_TRUE(reader.readIf(real));
  EXPECT_EQ(real, 1.5);
  ASSERT_TRUE(reader.readIf(flag));
  EXPECT_TRUE(flag);  // any non-zero byte
  ASSERT_TRUE(reader.readIf(text));
  EXPECT_EQ(text, "x");
  EXPECT_TRUE(reader.skipNull());
  EXPECT_EQ(reader.availableBytes(), 0u);
  // At the end of the bytes there is no tag to compare, so this throws instead of answering false.
  EXPECT_EQ(errorOf([&] { reader.skipNull(); }), "Not enough bytes available.");
  // The kind matches but 5 bytes are announced and 2 are there. That is an error, not a refusal:
  // false is kept for a different kind.
  const QByteArray cut = fromHex("04 05000000 6162");
  BinaryReader cutReader(cut.constData(), std::size_t(cut.size()), r.empty);
  EXPECT_EQ(errorOf([&] { cutReader.readIf(text); }), "Not enough bytes available.");
}

// A caller can use skipEmptyList() as a cheap first try and fall back to a full read, because a
// false answer takes no bytes. An empty map and an empty text also have a zero count, yet are not
// lists. A count cut short, as in the last entry, gives false here rather than an exception.
TEST(BoxCodec, OnlyAnEmptyListOfAListTagIsSkippedAsOne) {
  Registries r;
  const struct {
    const char* hex;
    bool skipped;
  } cases[] = {
      {"06 00000000", true},
      {"07 00000000", true},
      {"08 00000000", true},
      {"09 00000000", true},
      {"0a 00000000", true},
      {"0a 01000000 00", false},
      {"09 01000000 00000000", false},
      {"0b 00000000", false},
      {"04 00000000", false},
      {"00", false},
      {"0a 0000", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    const QByteArray bytes = fromHex(c.hex);
    BinaryReader reader(bytes.constData(), std::size_t(bytes.size()), r.empty);
    EXPECT_EQ(reader.skipEmptyList(), c.skipped);
    // 5 bytes are the tag and the 4-byte count.
    EXPECT_EQ(reader.usedBytes(), c.skipped ? 5u : 0u);
  }
}

// Both kinds hold the same 8-byte double, so 3 and 3.0 differ on disk only in the tag, 01 against
// 02.
TEST(BoxCodec, IntegerAndRealStayApart) {
  Registries r;
  EXPECT_TRUE(decode(r.empty, encode(r.empty, Value(3))).isInt());
  EXPECT_TRUE(decode(r.empty, encode(r.empty, Value(3.0))).isReal());
  // Beyond 2^53 integers do not survive the double.
  const qint64 big = (qint64(1) << 53) + 1;
  // 2^53 + 1 = 9007199254740993 has no exact double and comes back as 9007199254740992.
  EXPECT_NE(decode(r.empty, encode(r.empty, Value(big))).toInt(), big);
}

// An integer key is kind 00 with 4 little-endian bytes, covering the whole unsigned 32-bit range.
// A text key is kind 01 with a single length byte, which is why 255 bytes is the longest text and
// why the limit counts UTF-8 bytes, not characters.
TEST(BoxCodec, Keys) {
  Registries r;
  const struct {
    Key key;
    const char* hex;
  } cases[] = {
      {Key(quint32(0x01020304)), "00 04030201"},
      {Key(quint32(4294967295u)), "00 ffffffff"},
      {Key("ab"), "01 02 6162"},
      {Key(""), "01 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    BinaryWriter writer(r.empty);
    writer.writeKey(c.key);
    EXPECT_EQ(writer.bytes().toHex(' '), fromHex(c.hex).toHex(' '));
    const QByteArray bytes = fromHex(c.hex);
    BinaryReader reader(bytes.constData(), std::size_t(bytes.size()), r.empty);
    EXPECT_EQ(reader.readKey(), c.key);
  }
  BinaryWriter writer(r.empty);
  EXPECT_NO_THROW(writer.writeKey(Key(QString(255, QLatin1Char('k')))));
  EXPECT_THROW(writer.writeKey(Key(QString(256, QLatin1Char('k')))), BoxError);
  // 128 two-byte characters are 256 bytes.
  EXPECT_THROW(writer.writeKey(Key(QString(128, QChar(0xe9)))), BoxError);
}

// A frame is a 4-byte total length, the key, the value if there is one, and a 4-byte checksum. For
// key "a" and value 1 that is 4 + 3 + 9 + 4 = 20 bytes; with a null value pointer it is 4 + 3 + 4
// = 11. An integer key takes 5 bytes instead of 3, hence 22.
TEST(BoxCodec, FramesAndChecksum) {
  Registries r;
  const char digits[] = "123456789";
  // The well-known check value of the standard CRC-32 for these nine digits.
  EXPECT_EQ(BinaryWriter::checksum(digits, 9), 0xCBF43926u);

  BinaryWriter writer(r.empty);
  const Value one(1);
  EXPECT_EQ(writer.writeFrame(Key("a"), &one), 20u);
  EXPECT_EQ(writer.writeFrame(Key("a"), nullptr), 11u);
  EXPECT_EQ(writer.writeFrame(Key(7), &one), 22u);
  // The three frames stand back to back in one buffer, so each length and checksum must be worked
  // out from its own frame's start, not from the start of the buffer.
  EXPECT_EQ(writer.bytes().toHex(), QByteArray("1400000001016101000000000000f03f6e1d020f"
                                               "0b0000000101613c8107bd"
                                               "16000000000700000001000000000000f03f4bf1168f"));
}

TEST(BoxCodec, ErrorTexts) {
  Registries r;
  // The message names the type id, not the tag: 0x25 is 37, less 32 gives 5, and 0xff gives 223.
  EXPECT_EQ(errorOf([&] { decode(r.empty, fromHex("25 00")); }),
            "Cannot read, unknown typeId: 5. Did you forget to register an adapter?");
  EXPECT_EQ(errorOf([&] { decode(r.empty, fromHex("ff")); }),
            "Cannot read, unknown typeId: 223. Did you forget to register an adapter?");
  EXPECT_EQ(errorOf([&] { decode(r.empty, fromHex("04 05000000 6162")); }), "Not enough bytes available.");
  EXPECT_EQ(errorOf([&] { decode(r.empty, fromHex("02 0000")); }), "Not enough bytes available.");
  // A count far beyond the bytes present fails instead of allocating.
  EXPECT_EQ(errorOf([&] { decode(r.empty, fromHex("06 ffffffff")); }), "Not enough bytes available.");
  // The first byte, 2, is neither of the two key kinds, so the kind is reported before any length
  // or missing byte matters.
  EXPECT_EQ(errorOf([&] {
              const QByteArray bytes = fromHex("02 0000");
              BinaryReader reader(bytes.constData(), 3, r.empty);
              reader.readKey();
            }),
            "Unsupported key type. Frame might be corrupted.");
  EXPECT_EQ(errorOf([&] { encode(r.empty, Value::object(std::make_shared<UnregisteredThing>())); }),
            "Cannot write, unknown type: UnregisteredThing. Did you forget to register an adapter?");
  EXPECT_EQ(errorOf([&] { encode(r.empty, makePoint(1, QStringLiteral("a"))); }),
            "Cannot write, unknown type: Point. Did you forget to register an adapter?");
  EXPECT_THROW(decode(r.empty, fromHex("04 01000000 ff")), BoxError);  // not UTF-8
  EXPECT_THROW(decode(r.empty, fromHex("0d")), BoxError);              // unassigned tag
  // Hostile nesting fails cleanly instead of exhausting the stack.
  QByteArray deep;
  // Each round adds a list holding one item, 5 bytes per level, far beyond the permitted depth.
  for (int i = 0; i < 100000; ++i) deep += fromHex("0a 01000000");
  deep += fromHex("00");
  EXPECT_THROW(decode(r.empty, deep), BoxError);
}

// A value nested to exactly kMaxDepth must make the round trip, and one level more must fail with
// the same text on both sides. If the writer allowed more than the reader, a box could store a
// value it could never load again. Lists and maps are both tried, since each kind has to count its
// levels.
TEST(BoxCodec, WriterRefusesExactlyWhatTheReaderRefuses) {
  Registries r;
  const QString tooDeep = QStringLiteral("Value is nested deeper than %1 levels.").arg(kMaxDepth);
  for (const bool maps : {false, true}) {
    const Value deepest = nestedValue(kMaxDepth, maps);
    const QByteArray bytes = encode(r.empty, deepest);
    EXPECT_TRUE(sameValue(decode(r.empty, bytes), deepest));
    EXPECT_EQ(errorOf([&] { encode(r.empty, nestedValue(kMaxDepth + 1, maps)); }), tooDeep);
    // The same level more, as a writer without the limit wrote it.
    const QByteArray deeper = (maps ? fromHex("0b 01000000 04 01000000 6b") : fromHex("0a 01000000")) + bytes;
    EXPECT_EQ(errorOf([&] { decode(r.empty, deeper); }), tooDeep);
  }
}

// The open builds a value only when it is first read, trusting checkValue(): whatever it
// vouches for, read() must read, taking the same bytes.
TEST(BoxCodec, CheckNeverVouchesForWhatReadRejects) {
  Registries r;
  // Check and read each get their own reader over the same bytes, so neither depends on where the
  // other stopped. A check that throws counts as not vouched for, like one that returns false.
  const auto outcome = [&r](const QByteArray& bytes) {
    struct {
      bool checked = false;
      std::size_t checkedBytes = 0;
      bool read = false;
      std::size_t readBytes = 0;
    } o;
    BinaryReader checker(bytes.constData(), std::size_t(bytes.size()), r.withPoint);
    try {
      o.checked = checker.checkValue();
      o.checkedBytes = checker.usedBytes();
    } catch (const BoxError&) {
    }
    try {
      decode(r.withPoint, bytes, &o.readBytes);
      o.read = true;
    } catch (const BoxError&) {
    }
    return o;
  };
  for (const Golden& g : goldenValues()) {
    SCOPED_TRACE(g.name);
    const auto o = outcome(fromHex(g.hex));
    EXPECT_TRUE(o.checked);
    // readBytes stays 0 when the read fails, so this also catches a vouched value that read()
    // rejects.
    EXPECT_EQ(o.checkedBytes, o.readBytes);
  }
  // Where no adapter takes part, the check is exact: it vouches for everything read() reads.
  struct Case {
    const char* name;
    const char* hex;
    bool readable;
    // Whether the check must agree with read() in both directions. Entries without it involve a
    // record type, and there the check must decline.
    bool exact;
  };
  const Case cases[] = {
      {"overlong UTF-8", "04 02000000 c0af", false, true},
      {"UTF-8 surrogate", "04 03000000 eda080", false, true},
      {"beyond U+10FFFF", "04 04000000 f4908080", false, true},
      {"cut UTF-8 sequence", "04 02000000 e282", false, true},
      {"byte-order mark", "04 03000000 efbbbf", true, true},
      {"noncharacter", "04 03000000 efbfbf", true, true},
      {"four-byte character", "04 04000000 f09f9880", true, true},
      {"bad text in a text list", "09 02000000 01000000 61 01000000 ff", false, true},
      {"unassigned tag in a list", "0a 02000000 04 01000000 61 0d", false, true},
      {"bad box name", "0c 01000000 01 ff 00 01000000", false, true},
      {"bad key kind in box keys", "0c 01000000 01 61 02", false, true},
      {"count beyond the bytes", "06 03000000 00", false, true},
      {"text beyond the bytes", "04 09000000 6162", false, true},
      {"point with a text id in a map", "0b 01000000 04 01000000 6b 25 01 00 04 01000000 78", false, false},
      {"point with a number label", "25 01 01 01 000000000000f03f", false, false},
      {"unregistered type id", "45 00", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto o = outcome(fromHex(c.hex));
    EXPECT_EQ(o.read, c.readable);
    // The one rule that holds for every entry: a positive check has to cover the same bytes as the
    // read.
    if (o.checked) {
      EXPECT_EQ(o.checkedBytes, o.readBytes);
    }
    if (c.exact) {
      EXPECT_EQ(o.checked, c.readable);
    } else {
      EXPECT_FALSE(o.checked);
    }
  }
}

// The checks records ask for each field tell what checkValue() tells, for their tags only: texts
// of every length with a stray byte anywhere (the ASCII test works in words), other kinds, too few
// bytes; a record of the wrong class or of no adapter is refused without a byte read.
TEST(BoxCodec, FieldChecksTellWhatCheckValueTells) {
  Registries r;
  // The mask has one bit per tag: bit 4 for text, bits 1 and 2 for integer and real, bit 0 for
  // null.
  constexpr unsigned kText = 1u << 4, kNumber = 1u << 1 | 1u << 2;
  const auto textValue = [](const QByteArray& utf8) {
    QByteArray bytes = fromHex("04");
    for (int b = 0; b < 4; ++b) bytes += char((quint32(utf8.size()) >> (8 * b)) & 0xff);
    return bytes + utf8;
  };
  const auto plain = [&r](const QByteArray& bytes, unsigned tags) {
    BinaryReader reader(bytes.constData(), std::size_t(bytes.size()), r.withPoint);
    const bool vouched = reader.checkPlainValue(tags);
    return std::make_pair(vouched, reader.usedBytes());
  };
  const auto full = [&r](const QByteArray& bytes) {
    BinaryReader reader(bytes.constData(), std::size_t(bytes.size()), r.withPoint);
    const bool vouched = reader.checkValue();
    return std::make_pair(vouched, reader.usedBytes());
  };
  // Up to 40 bytes, with the odd byte at every position, so it passes through each place in a word
  // and through the leftover tail.
  for (int length = 0; length <= 40; ++length) {
    const QByteArray ascii(length, 'a');
    EXPECT_EQ(plain(textValue(ascii), kText), std::make_pair(true, std::size_t(5 + length))) << length;
    for (int at = 0; at < length; ++at) {
      SCOPED_TRACE(testing::Message() << length << " bytes, stray byte at " << at);
      QByteArray stray = ascii;
      stray[at] = char(0xff);
      // Bad UTF-8 gives false without an exception, unlike missing bytes, which throw in the
      // checks further down.
      EXPECT_FALSE(plain(textValue(stray), kText).first);
      QByteArray accented = ascii;
      // One byte becomes two, so the text grows by a byte; textValue() takes the length from the
      // new size.
      accented.replace(at, 1, "\xc3\xa9");
      EXPECT_EQ(plain(textValue(accented), kText), full(textValue(accented)));
      EXPECT_TRUE(plain(textValue(accented), kText).first);
    }
  }
  const QByteArray number = fromHex("02 000000000000f03f");
  EXPECT_EQ(plain(number, kNumber), std::make_pair(true, std::size_t(9)));
  EXPECT_EQ(plain(number, kText), std::make_pair(false, std::size_t(0)));
  EXPECT_EQ(plain(fromHex("00"), kText | 1u), std::make_pair(true, std::size_t(1)));
  // Even with every bit set a list is refused untouched, since a list is not a plain value.
  EXPECT_EQ(plain(fromHex("0a 00000000"), ~0u), std::make_pair(false, std::size_t(0)));
  EXPECT_EQ(errorOf([&] { plain(fromHex("01 0000"), kNumber); }), "Not enough bytes available.");
  EXPECT_EQ(errorOf([&] { plain(fromHex("04 05000000 6162"), kText); }), "Not enough bytes available.");

  const QByteArray point = encode(r.withPoint, makePoint(7, QStringLiteral("ab")));
  const auto object = [&](const AdapterRegistry& registry, const QByteArray& bytes, std::type_index type) {
    BinaryReader reader(bytes.constData(), std::size_t(bytes.size()), registry);
    const bool vouched = reader.checkObjectOf(type);
    return std::make_pair(vouched, reader.usedBytes());
  };
  // Accepted only when the tag's adapter is for the class asked about. The three refusals that
  // follow are another class, a type id without an adapter, and a tag that is not a record's at
  // all; each leaves the position at 0.
  EXPECT_EQ(object(r.withPoint, point, typeid(Point)), std::make_pair(true, std::size_t(point.size())));
  EXPECT_EQ(object(r.withPoint, point, typeid(UnregisteredThing)), std::make_pair(false, std::size_t(0)));
  EXPECT_EQ(object(r.empty, point, typeid(Point)), std::make_pair(false, std::size_t(0)));
  EXPECT_EQ(object(r.withPoint, number, typeid(Point)), std::make_pair(false, std::size_t(0)));
}

// Type ids run from 0 to 223, because 32 + 223 = 255 is the last tag that fits in one byte. Asking
// about an id outside the range throws too, rather than answering false.
TEST(BoxCodec, Registry) {
  AdapterRegistry registry;
  EXPECT_EQ(errorOf([&] { registry.registerAdapter(std::make_shared<PointAdapter>(224)); }), "TypeId 224 not allowed.");
  EXPECT_EQ(errorOf([&] { registry.registerAdapter(std::make_shared<PointAdapter>(-1)); }), "TypeId -1 not allowed.");
  EXPECT_EQ(errorOf([&] { registry.isAdapterRegistered(300); }), "TypeId 300 not allowed.");
  EXPECT_FALSE(registry.isAdapterRegistered(223));
  registry.registerAdapter(std::make_shared<PointAdapter>(223));
  EXPECT_TRUE(registry.isAdapterRegistered(223));
  EXPECT_EQ(encode(registry, makePoint(0, QString())).at(0), char(0xff));
  // Registering a taken id again must fail with a message naming that id.
  const QString duplicate = errorOf([&] { registry.registerAdapter(std::make_shared<PointAdapter>(223)); });
  EXPECT_TRUE(duplicate.contains(QStringLiteral("223"))) << duplicate.toStdString();
  EXPECT_NE(duplicate, QStringLiteral("<no error>"));
}

}  // namespace
