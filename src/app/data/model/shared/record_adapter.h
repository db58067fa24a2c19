#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <QVarLengthArray>

#include <boxstore/box_error.h>
#include <boxstore/type_adapter.h>

#include "app/data/model/shared/field_codec.h"

// What a record field takes when its number is missing or its value null.
enum class FieldRule {
  Required,  // the read fails
  Default,   // the field's default
  Nullable,  // null
};

// One numbered field of a record: how it is written and read back.
template <class T>
struct RecordField {
  quint8 number = 0;
  const char* name = "";
  FieldRule rule = FieldRule::Required;
  FieldType type;
  std::function<boxstore::Value(const T&)> get;
  std::function<void(T&, const boxstore::Value&)> set;  // a present, non-null value
  std::function<void(T&)> setAbsent;                    // Default and Nullable only
  // A present, non-null value read straight into the member, where the codec can (see
  // FieldCodec::read); false, with nothing read, when it must go through `set`. Null when the
  // codec has no direct read.
  std::function<bool(T&, boxstore::BinaryReader&)> read;
};

template <class M>
concept DirectlyReadField = requires(boxstore::BinaryReader& reader, M& member) {
  { FieldCodec<M>::read(reader, member) } -> std::same_as<bool>;
};

template <class T, class M>
std::function<bool(T&, boxstore::BinaryReader&)> directRead(M T::*member) {
  if constexpr (DirectlyReadField<M>) {
    return [member](T& r, boxstore::BinaryReader& reader) { return FieldCodec<M>::read(reader, r.*member); };
  } else {
    return nullptr;
  }
}

template <class T, class M>
RecordField<T> requiredField(quint8 number, const char* name, M T::*member) {
  return {number,
          name,
          FieldRule::Required,
          FieldCodec<M>::type(),
          [member](const T& r) { return FieldCodec<M>::encode(r.*member); },
          [member](T& r, const boxstore::Value& v) { r.*member = FieldCodec<M>::decode(v); },
          nullptr,
          directRead(member)};
}

// The fallback is a value, or a callable that makes a fresh one (for records).
template <class T, class M, class D>
RecordField<T> defaultField(quint8 number, const char* name, M T::*member, D fallback) {
  return {number,
          name,
          FieldRule::Default,
          FieldCodec<M>::type(),
          [member](const T& r) { return FieldCodec<M>::encode(r.*member); },
          [member](T& r, const boxstore::Value& v) { r.*member = FieldCodec<M>::decode(v); },
          [member, fallback](T& r) {
            if constexpr (std::is_invocable_v<D>) {
              r.*member = fallback();
            } else {
              r.*member = M(fallback);
            }
          },
          directRead(member)};
}

// Defaults to the empty value of the member's type: "", 0, false, an empty list.
template <class T, class M>
RecordField<T> defaultField(quint8 number, const char* name, M T::*member) {
  return defaultField(number, name, member, [] { return M{}; });
}

template <class T, class M>
RecordField<T> nullableField(quint8 number, const char* name, std::optional<M> T::*member) {
  return {number,
          name,
          FieldRule::Nullable,
          FieldCodec<M>::type(),
          [member](const T& r) {
            const auto& v = r.*member;
            return v ? FieldCodec<M>::encode(*v) : boxstore::Value();
          },
          [member](T& r, const boxstore::Value& v) { r.*member = FieldCodec<M>::decode(v); },
          [member](T& r) { r.*member = std::nullopt; },
          [member]() -> std::function<bool(T&, boxstore::BinaryReader&)> {
            if constexpr (DirectlyReadField<M>) {
              return [member](T& r, boxstore::BinaryReader& reader) {
                M value{};
                if (!FieldCodec<M>::read(reader, value)) return false;
                r.*member = std::move(value);
                return true;
              };
            } else {
              (void)member;  // clang counts a capture only one branch uses as unused
              return nullptr;
            }
          }()};
}

// A field's description, without the record type.
struct RecordFieldInfo {
  quint8 number;
  const char* name;
  FieldRule rule;
  FieldType type;
};

// The untyped face of every record adapter, for tools that walk the field tables.
class RecordAdapterBase {
 public:
  virtual ~RecordAdapterBase() = default;
  virtual const char* recordName() const = 0;
  virtual std::vector<RecordFieldInfo> fieldInfos() const = 0;
};

[[noreturn]] void throwFieldError(const char* record, quint8 number, const char* name, const QString& what);

// A record adapter built from the record's field table. Payload: the field count,
// then per field its number and one tagged value. Reading keeps the later of
// duplicate numbers, ignores unknown numbers and applies each field's rule.
template <class T>
class RecordAdapter : public boxstore::TypedAdapter<T>, public RecordAdapterBase {
 public:
  RecordAdapter(int typeId, const char* recordName, std::vector<RecordField<T>> fields)
      : typeId_(typeId), recordName_(recordName), fields_(std::move(fields)) {
    slotOf_.fill(-1);
    checkTags_.fill(kAnyValue);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const RecordField<T>& f = fields_[i];
      slotOf_[f.number] = qint16(i);
      checkTags_[f.number] = plainTags(f);
      if (f.rule == FieldRule::Required) required_.set(f.number);
    }
  }

  int typeId() const override { return typeId_; }
  const char* recordName() const override { return recordName_; }

  // Vouches for the common shape only: every field once, each of its codec's kind. Anything
  // else (a repeated field number, a typed list, ...) is left to readObject.
  bool check(boxstore::BinaryReader& reader) const override {
    const int count = reader.readByte();
    std::bitset<256> seen;
    for (int i = 0; i < count; ++i) {
      const auto number = std::size_t(reader.readByte());
      if (seen.test(number)) return false;
      seen.set(number);
      const quint8 tags = checkTags_[number];
      if (tags == kAnyValue) {
        // A number the record does not know: any value that reads.
        if (!reader.checkValue()) return false;
      } else if (tags != kOtherKind) {
        if (!reader.checkPlainValue(tags)) return false;
      } else if (reader.skipNull()) {
        if (fields_[std::size_t(slotOf_[number])].rule == FieldRule::Required) return false;
      } else if (!checkFieldValue(reader, fields_[std::size_t(slotOf_[number])].type)) {
        return false;
      }
    }
    return (seen & required_) == required_;
  }
  std::vector<RecordFieldInfo> fieldInfos() const override {
    std::vector<RecordFieldInfo> out;
    for (const auto& f : fields_) out.push_back({f.number, f.name, f.rule, f.type});
    return out;
  }

 protected:
  std::shared_ptr<T> readObject(boxstore::BinaryReader& reader) const override {
    // Each stored value goes straight into the record where its field's codec can read it, else
    // through a Value; the later of duplicate numbers wins, unknown numbers are read (so a bad
    // one still fails) and dropped. The rules for missing, null and mistyped fields apply once
    // the whole payload has been read, in field order.
    enum State : quint8 { kMissing, kNull, kSet, kMistyped };
    auto record = reader.make<T>();
    const int count = reader.readByte();
    // One field's stored value into the record: kSet; kNull for a null in a required field (a
    // field that may be absent takes its absent value at once, as the rules pass would: that
    // cannot fail, so its order among the rules does not matter); or kMistyped, with the value
    // left in `left` for the error.
    const auto readInto = [&](const RecordField<T>& f, boxstore::Value& left) -> State {
      if (reader.skipNull()) {
        if (f.rule == FieldRule::Required) return kNull;
        f.setAbsent(*record);
        return kSet;
      }
      if (f.read && f.read(*record, reader)) return kSet;
      boxstore::Value value = reader.read();
      try {
        f.set(*record, value);
        return kSet;
      } catch (const FieldTypeError&) {
        left = std::move(value);
        return kMistyped;
      }
    };
    // As the writer writes them, the fields come in table order, each once and each of its kind
    // or absent where allowed: while they do, there is no state to keep.
    int done = 0;             // stored fields read
    std::size_t inOrder = 0;  // leading fields read that way
    int slot = -1;            // of the field that ended the run
    bool valueRead = false;   // and whether its value was read: then `ended` tells how it went
    State ended = kSet;
    boxstore::Value wrong;  // a mistyped value, on its way to `mistyped`
    for (; done < count; ++done) {
      slot = slotOf_[reader.readByte()];
      if (slot != int(inOrder)) break;
      ended = readInto(fields_[std::size_t(slot)], wrong);
      if (ended != kSet) {
        valueRead = true;
        break;
      }
      ++inOrder;
    }
    if (done == count && inOrder == fields_.size()) return record;

    QVarLengthArray<quint8, 64> state(qsizetype(fields_.size()));
    std::memset(state.data(), kSet, inOrder);
    std::memset(state.data() + inOrder, kMissing, fields_.size() - inOrder);
    std::size_t set = inOrder;  // fields in state kSet: read, or absent where that is allowed
    QVarLengthArray<std::pair<std::size_t, boxstore::Value>, 2> mistyped;  // the value, for the error
    const auto settle = [&](int at, State now) {
      if (state[at] == kSet) --set;
      if (now == kSet) ++set;
      state[at] = now;
      if (now == kMistyped) mistyped.emplace_back(std::size_t(at), std::move(wrong));
    };
    const auto readField = [&](int at) {
      if (at < 0) reader.read();
      else settle(at, readInto(fields_[std::size_t(at)], wrong));
    };
    if (done < count) {
      if (valueRead) settle(slot, ended);
      else readField(slot);
      ++done;
    }
    for (; done < count; ++done) readField(slotOf_[reader.readByte()]);
    // Every field settled: no rule left to apply.
    if (set == fields_.size()) return record;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const auto& f = fields_[i];
      switch (state[qsizetype(i)]) {
        case kSet: break;
        case kMissing:
        case kNull:
          if (f.rule == FieldRule::Required) {
            throwFieldError(recordName_, f.number, f.name, QStringLiteral("required but missing or null"));
          }
          f.setAbsent(*record);
          break;
        case kMistyped: {
          // The last mistyped value of the field, as the later of duplicates wins.
          const auto it = std::find_if(mistyped.rbegin(), mistyped.rend(), [i](const auto& m) { return m.first == i; });
          try {
            f.set(*record, it->second);
          } catch (const FieldTypeError& e) {
            throwFieldError(recordName_, f.number, f.name, QString::fromUtf8(e.what()));
          }
          break;
        }
      }
    }
    return record;
  }

  void writeObject(boxstore::BinaryWriter& writer, const T& record) const override {
    // Encode first, so that an unset field fails before any byte is written.
    std::vector<boxstore::Value> values;
    values.reserve(fields_.size());
    for (const auto& f : fields_) {
      try {
        values.push_back(f.get(record));
      } catch (const FieldUnsetError&) {
        throw boxstore::BoxError(
            QStringLiteral("Field %1 of %2 is not set.").arg(QLatin1String(f.name), QLatin1String(recordName_)));
      }
    }
    writer.writeByte(quint8(fields_.size()));
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      writer.writeByte(fields_[i].number);
      writer.write(values[i]);
    }
  }

 private:
  // What check takes for a field number: kAnyValue for a number the record does not know; for a
  // field of a plain kind its tags (bit n for tag n: null where the field may be null, and the
  // tags of its kind), which check tells without a call; kOtherKind for the other fields.
  static constexpr quint8 kAnyValue = 0, kOtherKind = 0x80;
  static quint8 plainTags(const RecordField<T>& f) {
    const quint8 null = f.rule == FieldRule::Required ? 0 : 1u << 0;
    switch (f.type.kind) {
      case FieldType::Kind::Int: return null | 1u << 1;
      case FieldType::Kind::Number: return null | 1u << 1 | 1u << 2;
      case FieldType::Kind::Bool: return null | 1u << 3;
      case FieldType::Kind::Text: return null | 1u << 4;
      default: return kOtherKind;
    }
  }

  int typeId_;
  const char* recordName_;
  std::vector<RecordField<T>> fields_;
  std::array<qint16, 256> slotOf_;  // field number to its index in fields_, -1 when unknown
  std::array<quint8, 256> checkTags_;
  std::bitset<256> required_;  // the numbers of the required fields
};
