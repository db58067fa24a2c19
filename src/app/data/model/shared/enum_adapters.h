/*
 * Declares the adapters for stored enums, in two styles. ByteEnumAdapter serves several enums
 * through one template and turns an unknown byte into index 0, while AlertAttachmentTypeAdapter
 * uses four bytes and fails instead. Both store the value's number, so reordering an enum changes
 * what data already stored means.
 */
#pragma once

#include <boxstore/type_adapter.h>

#include "app/constants/alert_attachment_type.h"
#include "app/constants/app_remote_message_type.h"
#include "app/constants/basic_widget_group_id.h"
#include "app/constants/basic_widget_id.h"
#include "app/constants/frequency_special_type.h"
#include "app/constants/frequency_type_id.h"

// A stored enum: its declaration index as one byte; a number without a value reads as none.
template <class E, int TypeId>
class ByteEnumAdapter : public boxstore::TypedAdapter<E> {
 public:
  static constexpr int kTypeId = TypeId;
  int typeId() const override { return TypeId; }
  bool check(boxstore::BinaryReader& reader) const override {
    // The byte must still be consumed, but its value does not matter: readObject has a result for
    // every byte.
    reader.readByte();
    return true;
  }

 protected:
  std::shared_ptr<E> readObject(boxstore::BinaryReader& reader) const override {
    const int index = reader.readByte();
    // With five values, byte 4 gives the last one and byte 5 gives E(0), so index 0 has to be a
    // value that suits unknown input.
    return std::make_shared<E>(index < enumCount<E>() ? E(index) : E(0));
  }
  // One byte holds indexes 0 to 255; an index of 256 would be written as 0.
  void writeObject(boxstore::BinaryWriter& writer, const E& value) const override { writer.writeByte(quint8(value)); }
};

using AppRemoteMessageTypeAdapter = ByteEnumAdapter<AppRemoteMessageType, 17>;
using FrequencyTypeIdAdapter = ByteEnumAdapter<FrequencyTypeId, 18>;
using FrequencySpecialTypeAdapter = ByteEnumAdapter<FrequencySpecialType, 19>;
using BasicWidgetIdAdapter = ByteEnumAdapter<BasicWidgetId, 23>;
using BasicWidgetGroupIdAdapter = ByteEnumAdapter<BasicWidgetGroupId, 34>;

// Type id 13: a signed 32-bit index; any number but 0, 1 and 2 fails the read.
class AlertAttachmentTypeAdapter : public boxstore::TypedAdapter<AlertAttachmentType> {
 public:
  static constexpr int kTypeId = 13;
  int typeId() const override { return kTypeId; }
  // Unlike the byte adapters' check, this one can return false.
  bool check(boxstore::BinaryReader& reader) const override;

 protected:
  std::shared_ptr<AlertAttachmentType> readObject(boxstore::BinaryReader& reader) const override;
  void writeObject(boxstore::BinaryWriter& writer, const AlertAttachmentType& value) const override;
};
