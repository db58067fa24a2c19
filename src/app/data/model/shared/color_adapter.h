/*
 * Declares the adapter that stores a QColor as one number; reading, writing and checking all work
 * on the same four bytes.
 */
#pragma once

#include <QColor>
#include <boxstore/type_adapter.h>

// Type id 12: a colour as its 32-bit ARGB value.
class ColorAdapter : public boxstore::TypedAdapter<QColor> {
 public:
  static constexpr int kTypeId = 12;
  int typeId() const override { return kTypeId; }
  // Has to consume exactly what readObject does, or the next value would be read from the wrong
  // place.
  bool check(boxstore::BinaryReader& reader) const override;

 protected:
  std::shared_ptr<QColor> readObject(boxstore::BinaryReader& reader) const override;
  void writeObject(boxstore::BinaryWriter& writer, const QColor& color) const override;
};
