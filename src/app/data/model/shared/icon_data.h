#pragma once

#include <QtGlobal>
#include <boxstore/type_adapter.h>

// An icon of the app's icon font, named by its code point.
class IconData {
 public:
  qint32 codePoint = 0;
  friend bool operator==(const IconData&, const IconData&) = default;
};

// Type id 11: the code point as a signed 32-bit number.
class IconAdapter : public boxstore::TypedAdapter<IconData> {
 public:
  static constexpr int kTypeId = 11;
  int typeId() const override { return kTypeId; }
  bool check(boxstore::BinaryReader& reader) const override;

 protected:
  std::shared_ptr<IconData> readObject(boxstore::BinaryReader& reader) const override;
  void writeObject(boxstore::BinaryWriter& writer, const IconData& icon) const override;
};
