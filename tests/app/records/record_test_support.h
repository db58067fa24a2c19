#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <boxstore/box_store.h>
#include <boxstore/type_adapter.h>

// A record payload given field by field, for fixtures the real adapters never write
// (missing, extra or duplicate fields, wrong kinds).
struct RawRecord {
  std::vector<std::pair<int, boxstore::Value>> fields;
};

// Writes a RawRecord under any type id.
class RawRecordAdapter : public boxstore::TypedAdapter<RawRecord> {
 public:
  explicit RawRecordAdapter(int typeId) : typeId_(typeId) {}
  int typeId() const override { return typeId_; }

 protected:
  std::shared_ptr<RawRecord> readObject(boxstore::BinaryReader& reader) const override;
  void writeObject(boxstore::BinaryWriter& writer, const RawRecord& record) const override;

 private:
  int typeId_;
};

// The bytes of one tagged value.
QByteArray encode(const boxstore::BoxStore& store, const boxstore::Value& value);
// One tagged value read back from bytes.
boxstore::Value decode(const boxstore::BoxStore& store, const QByteArray& bytes);
// The raw fields read through the registered adapter of typeId.
boxstore::Value readRecord(const boxstore::BoxStore& store, int typeId,
                           const std::vector<std::pair<int, boxstore::Value>>& fields);
// A value of typeId with a distinct non-default value in every field, nested
// records included; read through the registered adapter.
boxstore::Value sampleOf(const boxstore::BoxStore& store, int typeId, int seed);
// The encoded sample payload (tag included) that sampleOf reads.
QByteArray samplePayload(const boxstore::BoxStore& store, int typeId, int seed);
